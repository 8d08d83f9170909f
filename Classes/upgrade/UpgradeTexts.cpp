/*
 * Turns raw skill values into the localized figures a player reads. skillValue is the entry: the
 * turret speed gets a text of its own, made of a fire rate and the enemies' gain in pace, and the
 * other skills go through a switch that picks the unit and, for times, the conversion. Times
 * shrink as a skill value grows, which is why some are shown as rates instead.
 */
#include "upgrade/UpgradeTexts.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "battle/Enemy.h"
#include "battle/Turret.h"
#include "db/DBManager.h"
#include "db/DBSkill.h"
#include "db/DBSkillId.h"
#include "db/DBTurret.h"
#include "shell/FontUtility.h"
#include "shell/LocalizedString.h"

namespace {

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

std::string tenths(float value)
{
    // snprintf cuts a longer text to fit the buffer; 2.46 becomes "2.5".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    return text;
}

/// Seconds a skill stands for at `value`: (limit - value + step) * x * 0.01, as the battle
/// turns it into a time.
float secondsAt(const DBSkill& skill, std::int64_t value, float x)
{
    // A higher value gives a shorter time: with limit 10, step 1 and x = 10, value 4 gives 0.7 s
    // and value 10 gives 0.1 s. Adding the step keeps the time above zero at the limit, as long as
    // the step is positive.
    return float(skill.getLimitValue() - value + skill.getStepValue()) * x * 0.01f;
}

/// A skill value with its unit or meaning, so that a player can compare "now" and "next".
/// Spells recharge in half their time delay (the refill sweep's pace).
std::string valueWithUnit(const DBSkill& skill, std::int64_t value)
{
    switch (skill.getId()) {
    case SkillWall:
    case SkillMagicEnergy: return FontUtility::format(localizedString("field.unit.energy"), {number(value)});
    case SkillTurretDamage:
    case SkillStrikeDamage: return FontUtility::format(localizedString("field.unit.damage"), {number(value)});
    case SkillMagicRefill: {
        // Shown as the inverse, so 0.5 s reads as 2.0. An interval of zero or less, possible for a
        // value beyond the limit, shows 0.0 instead of dividing.
        const float interval = secondsAt(skill, value, 1);
        return FontUtility::format(localizedString("field.unit.refill"), {tenths(interval > 0 ? 1 / interval : 0)});
    }
    case SkillStrikeRadius:
    case SkillStopRadius: return FontUtility::format(localizedString("field.unit.radius"), {number(value)});
    case SkillStopTime:
    case SkillShieldTime: return FontUtility::format(localizedString("field.unit.seconds"), {number(value)});
    case SkillStrikeDelay:
    case SkillStopDelay:
    case SkillShieldDelay:
        return FontUtility::format(localizedString("field.unit.recharge"), {tenths(secondsAt(skill, value, 10) * 0.5f)});
    default: return number(value);
    }
}

} // namespace

std::string UpgradeTexts::shotsText(const DBTurret& turret, const DBSkill& speed, int skillValue, const char* unitKey)
{
    return FontUtility::format(localizedString(unitKey),
                               {tenths(Turret::shotsPerSecond(turret, speed, skillValue))});
}

std::string UpgradeTexts::skillValue(const DBSkill& skill, std::int64_t value)
{
    if (skill.getId() != SkillTurretSpeed) return valueWithUnit(skill, value);
    const std::optional<DBTurret> turret = DBManager::fetchEquippedTurretItem();
    // Without an equipped turret the factor 1 leaves the enemies' gain computable, and the rate
    // below falls back to the bare value.
    const int speedValue = Turret::speedValueFor(int(value), skill.getLimitValue(), turret ? turret->getAbilityFactor() : 1);
    // The walking speed is a multiplier, so 1.25 becomes 25. Rounding matters because float
    // arithmetic can land just under a whole percent, which truncation would lower by one.
    const long hurry = std::lround((Enemy::walkSpeedUp(speedValue) - 1) * 100);
    const std::string rate = turret ? shotsText(*turret, skill, int(value), "field.unit.rate") : number(value);
    return FontUtility::format(localizedString("field.hurry"), {rate, number(hurry)});
}
