#pragma once

#include <cstdint>
#include <string>

class DBSkill;
class DBTurret;

/// The figures the shops' panels show, with their units, so that a player can compare them.
class UpgradeTexts {
public:
    /// A skill value with its unit or meaning. A faster turret makes the enemies walk faster,
    /// so the turret speed also says by how much, with the equipped turret's factor.
    static std::string skillValue(const DBSkill& skill, std::int64_t value);
    /// The fire rate of `turret` with the speed skill at `skillValue` in the unit of `unitKey`:
    /// a rate, so that higher reads faster on the turret cards and on the skill alike. The
    /// skill's panel, which also says how much the enemies hurry, takes the short unit.
    static std::string shotsText(const DBTurret& turret, const DBSkill& speed, int skillValue,
                                 const char* unitKey = "field.unit.shots");
};
