#include "upgrade/SkillRules.h"

#include "db/DBSkill.h"

bool SkillRules::isAtMaximum(const DBSkill& skill)
{
    const int limit = skill.getLimitValue();
    if (limit < 0) return false;
    const int step = skill.getStepValue();
    const int next = skill.getValue() + step;
    return step >= 0 ? next > limit : next < limit;
}

bool SkillRules::isBlocked(const DBSkill& skill, const DBSkill* required)
{
    return skill.getLevel() == skill.getLevelLimit() && skill.getDependId() >= 0 && required
           && required->getLevel() < skill.getDependLevel();
}

int SkillRules::nextPrice(int price)
{
    return price <= kDoublingLimit ? price * 2 : price;
}
