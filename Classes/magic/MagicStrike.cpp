#include "magic/MagicStrike.h"

#include "magic/SpellField.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceId.h"
#include "shell/SoundManager.h"
#include "utils/Explosion.h"

MagicStrike* MagicStrike::create(SpellField* field)
{
    return engine::createAutoreleased<MagicStrike>(field, int(ResourceMagicAimStrike));
}

bool MagicStrike::init(SpellField* field, int aimResource)
{
    if (!Magic::init(field, aimResource)) return false;
    setRadius(GlobalUtility::applyDimension(skillValue(SkillStrikeRadius)));
    setDamage(skillValue(SkillStrikeDamage));
    setEnergyCost(30);
    setTimeDelay(skillLimit(SkillStrikeDelay, 10));
    return true;
}

void MagicStrike::doAction()
{
    Explosion* explosion = Explosion::create(ResourceExplosion2, getRadius() * 3);
    explosion->setPosition(getCenter());
    m_field->addEffect(explosion);
    SoundManager::playSound(SoundStrikeExplode);
    explosion->runAction();

    m_field->strikeEnemies(getCenter(), getRadius(), getDamage());
}
