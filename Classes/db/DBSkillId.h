#pragma once

/// The thirteen skills; each value is the skill's `ts_id` in the progress database.
enum DBSkillId : int {
    SkillWall = 0,          // wall energy; root of the first tree
    SkillTurretDamage = 1,  // turret damage, times the turret's ability factor
    SkillTurretSpeed = 2,   // turret pause, enemy walking speed and wave delay
    SkillMagicEnergy = 3,   // maximum magic energy; root of the second tree
    SkillMagicRefill = 4,   // magic refill interval
    SkillStrikeRadius = 5,
    SkillStrikeDelay = 6,
    SkillStrikeDamage = 7,
    SkillStopRadius = 8,
    SkillStopDelay = 9,
    SkillStopTime = 10,
    SkillShieldDelay = 11,
    SkillShieldTime = 12,
};
