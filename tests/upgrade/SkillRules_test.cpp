/*
 * Pins three rules of SkillRules with tables of values: when a skill is at its maximum, when a
 * required skill blocks it, and what its next step costs. The first two are parameterized suites
 * that fill DBSkill objects through their setters, and the last loops over pairs of prices.
 */
#include <gtest/gtest.h>

#include "db/DBSkill.h"
#include "upgrade/SkillRules.h"

namespace {

DBSkill skillWith(int value, int step, int limit)
{
    DBSkill skill;
    skill.setValue(value);
    skill.setStepValue(step);
    skill.setLimitValue(limit);
    return skill;
}

} // namespace

struct MaximumCase {
    int value, step, limit;
    bool atMaximum;
    friend void PrintTo(const MaximumCase& c, std::ostream* out)
    {
        *out << "value " << c.value << " step " << c.step << " limit " << c.limit;
    }
};

class SkillMaximum : public ::testing::TestWithParam<MaximumCase> {};

TEST_P(SkillMaximum, IsReachedWhenOneMoreStepPassesTheLimit)
{
    const MaximumCase& c = GetParam();
    EXPECT_EQ(SkillRules::isAtMaximum(skillWith(c.value, c.step, c.limit)), c.atMaximum);
}

// The step's sign gives the direction of the limit: from 15 a step of 5 lands on 20 and is still
// allowed, and from 6 a step of -2 lands on 4, which then acts as a floor. With a step of 0 the
// value itself is compared: 0 does not pass 0, while 1 does.
INSTANTIATE_TEST_SUITE_P(
    Upgrade, SkillMaximum,
    ::testing::Values(MaximumCase{10, 5, 20, false}, MaximumCase{15, 5, 20, false},
                      MaximumCase{20, 5, 20, true},   // the next step would pass 20
                      MaximumCase{25, 5, 20, true},   // stored past the limit
                      MaximumCase{10, -2, 4, false}, MaximumCase{6, -2, 4, false},
                      MaximumCase{4, -2, 4, true},    // 4 - 2 < 4
                      MaximumCase{1000, 5, -1, false}, // a negative limit is never reached
                      MaximumCase{-50, -5, -1, false}, MaximumCase{0, 0, 0, false},
                      MaximumCase{1, 0, 0, true}));

struct BlockedCase {
    const char* name;
    int level, levelLimit, dependId, dependLevel;
    int requiredLevel;  // negative: the required skill is not stored
    bool blocked;
    friend void PrintTo(const BlockedCase& c, std::ostream* out) { *out << c.name; }
};

class SkillBlocked : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(SkillBlocked, NeedsTheLevelLimitAndARequiredSkillBelowItsLevel)
{
    const BlockedCase& c = GetParam();
    DBSkill skill;
    skill.setLevel(c.level);
    skill.setLevelLimit(c.levelLimit);
    skill.setDependId(c.dependId);
    skill.setDependLevel(c.dependLevel);
    DBSkill required;
    required.setLevel(c.requiredLevel);
    // Naming the optional type gives both branches a common type, as nullopt alone has none with a
    // DBSkill.
    EXPECT_EQ(SkillRules::isBlocked(skill, c.requiredLevel < 0 ? std::nullopt : std::optional<DBSkill>(required)), c.blocked);
}

// A block needs all conditions at once. The level must equal the level limit, so 2 and 4 against 3
// are both free; the required skill must be below its level, so 1 against 2 blocks and 2 does not.
// Skill id 0 is a real dependency, which is why -1 stands for none.
INSTANTIATE_TEST_SUITE_P(
    Upgrade, SkillBlocked,
    ::testing::Values(BlockedCase{"AtTheLimitRequiredBelow", 3, 3, 0, 2, 1, true},
                      BlockedCase{"RequiredReachedTheLevel", 3, 3, 0, 2, 2, false},
                      BlockedCase{"RequiredPastTheLevel", 3, 3, 0, 2, 5, false},
                      BlockedCase{"BelowTheLevelLimit", 2, 3, 0, 2, 0, false},
                      BlockedCase{"PastTheLevelLimit", 4, 3, 0, 2, 0, false},
                      BlockedCase{"NoDependency", 0, 0, -1, 2, 0, false},
                      BlockedCase{"DependsOnSkillZero", 0, 0, 0, 1, 0, true},
                      BlockedCase{"RequiredSkillNotStored", 0, 0, 42, 1, -1, false}),
    [](const ::testing::TestParamInfo<BlockedCase>& info) { return std::string(info.param.name); });

TEST(SkillPrice, DoublesUpToOneHundredThousandThenStays)
{
    // 100000 is the last price that doubles and 100001 the first that stays, so the pairs sit on
    // both sides of that edge.
    const std::pair<int, int> cases[] = {{50, 100},         {0, 0},           {99999, 199998},
                                         {100000, 200000},  {100001, 100001}, {200000, 200000}};
    for (const auto& [price, next] : cases) EXPECT_EQ(SkillRules::nextPrice(price), next) << price;
}
