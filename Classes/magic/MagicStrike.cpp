/*
 * Damages the enemies in a circle around the spell's centre and sets off an explosion, using the
 * radius and damage that init() took from the skills.
 */
#include "magic/MagicStrike.h"

#include "magic/SpellField.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceId.h"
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
    // The explosion is created with three times the damage radius: a radius of 50 passes 150.
    explode(Explosion::create(ResourceExplosion2, getRadius() * 3), SoundStrikeExplode);
    m_field->strikeEnemies(getCenter(), getRadius(), getDamage());
}
