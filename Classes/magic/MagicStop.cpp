/*
 * Freezes the enemies in a circle around the spell's centre and sets off an ice explosion; init()
 * takes the radius and stop time from the skills, and doAction() uses them at the cast.
 */
#include "magic/MagicStop.h"

#include "magic/SpellField.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceId.h"
#include "utils/Explosion.h"

namespace {

constexpr float kIceFrameTime = 0.03f;
constexpr int kIceColumns = 5;
constexpr int kIceRows = 2;

} // namespace

MagicStop* MagicStop::create(SpellField* field)
{
    return engine::createAutoreleased<MagicStop>(field, int(ResourceMagicAimStop));
}

bool MagicStop::init(SpellField* field, int aimResource)
{
    if (!Magic::init(field, aimResource)) return false;
    // The radius is scaled to the screen, while the stop time stays in seconds.
    setRadius(GlobalUtility::applyDimension(skillValue(SkillStopRadius)));
    setStopTime(skillValue(SkillStopTime));
    setEnergyCost(30);
    setTimeDelay(skillLimit(SkillStopDelay, 10));
    return true;
}

void MagicStop::doAction()
{
    explode(Explosion::create(ResourceExplosionIce, getRadius() * 3, kIceFrameTime, kIceColumns, kIceRows),
            SoundStopExplode);
    m_field->freezeEnemies(getCenter(), getRadius(), getStopTime(), kBossStopTime);
}
