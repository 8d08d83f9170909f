/*
 * Works out from the records alone whether a skill can be upgraded and at what price.
 */
#include "upgrade/SkillRules.h"

#include <cstdlib>

#include "db/ProgressLimits.h"

bool SkillRules::isAtMaximum(const DBSkill& skill)
{
    const std::int64_t step = skill.getStepValue();
    const std::int64_t next = skill.getValue() + step;
    // The game's own cap holds even where the skill's limit never is reached.
    if (std::llabs(next) > ProgressLimits::kMaxSkillValue) return true;
    const std::int64_t limit = skill.getLimitValue();
    if (limit < 0) return false;
    // Landing exactly on the limit is allowed: with step 10 and limit 100, a value of 90 passes
    // this test and 100 is at its maximum.
    return step >= 0 ? next > limit : next < limit;
}

bool SkillRules::isBlocked(const DBSkill& skill, const std::optional<DBSkill>& required)
{
    return skill.getLevel() == skill.getLevelLimit() && skill.getDependId() >= 0 && required
           && required->getLevel() < skill.getDependLevel();
}

std::int64_t SkillRules::nextPrice(std::int64_t price)
{
    // 100000 still doubles to 200000, which then stays.
    return price <= kDoublingLimit ? price * 2 : price;
}
