/*
 * Checks the plain records DBStatus, DBSkill and DBTurret on their own, without opening a
 * database, and the formula DBManager::limitValue() applies to a skill. The records behave as
 * values: they start at zero, compare field by field, copy independently and accept whatever a
 * setter is given. Any range rule is therefore up to the code that uses them. The formula is
 * tested from a table of cases, each of which runs as a test of its own.
 */
#include <gtest/gtest.h>

#include "db/DBManager.h"

TEST(DBRecords, NewRecordsHoldZeroesAndEmptyTexts)
{
    DBStatus status;
    EXPECT_EQ(status.getVersion(), 0);
    EXPECT_EQ(status.getLevel(), 0);
    EXPECT_EQ(status.getCoins(), 0);

    DBSkill skill;
    // The bitwise or is 0 only when every field is 0, so one check covers them all, though a
    // failure does not say which field was set.
    EXPECT_EQ(skill.getId() | skill.getValue() | skill.getLimitValue() | skill.getStepValue()
                  | skill.getCoins() | skill.getLevel() | skill.getLevelLimit()
                  | skill.getDependId() | skill.getDependLevel(),
              0);
    // In the same way, the joined texts are empty only if each of them is.
    EXPECT_EQ(skill.getName() + skill.getDescription() + skill.getSpriteName(), "");

    DBTurret turret;
    EXPECT_EQ(turret.getId() | turret.getCountFrames() | turret.getAnchorPoint()
                  | turret.getDelay() | turret.getTurretWidth() | turret.getTurreHeight()
                  | turret.getBulletWidth() | turret.getBulletHeight() | turret.getActive()
                  | turret.getEquipped() | turret.getAbilityFactor() | turret.getCoins(),
              0);
    EXPECT_EQ(turret.getName() + turret.getDescription(), "");
}

TEST(DBRecords, CopiesAreIndependentValues)
{
    DBSkill skill;
    skill.setId(SkillTurretSpeed);
    skill.setName("Speed");
    DBSkill copy = skill;
    EXPECT_EQ(copy, skill);
    copy.setValue(40); // the turret caps its own copy; the stored record must not follow
    EXPECT_EQ(skill.getValue(), 0);
    EXPECT_NE(copy, skill);

    DBTurret turret;
    DBTurret shown = turret;
    shown.setEquipped(1);
    EXPECT_EQ(turret.getEquipped(), 0);
    EXPECT_NE(shown, turret);
    DBStatus status;
    EXPECT_EQ(status, DBStatus{});
}

TEST(DBRecords, SettersStoreUncheckedValues)
{
    DBSkill skill;
    skill.setLimitValue(100);
    // 250 lies above the limit of 100 set just before and is kept; the record does not compare its
    // fields with each other.
    skill.setValue(250);
    skill.setDependId(-7);
    EXPECT_EQ(skill.getValue(), 250);
    EXPECT_EQ(skill.getDependId(), -7);
    DBTurret turret;
    turret.setTurreHeight(40);
    EXPECT_EQ(turret.getTurreHeight(), 40);
}

TEST(DBRecords, FilePathKeepsAPlaceholderForTheFileName)
{
    DBTurret turret;
    // A new record has id 0, which gives the folder turret_0. The %s stays in the text for the
    // caller to fill in.
    EXPECT_EQ(turret.getFilePath(), "turrets/turret_0/%s");
    char icon[64];
    // The path itself serves as the format string, so it must hold exactly one %s and no other
    // percent sign.
    std::snprintf(icon, sizeof icon, turret.getFilePath().c_str(), "icon.png");
    EXPECT_STREQ(icon, "turrets/turret_0/icon.png");
    // The id is written without padding, so a number of two digits simply lengthens the name.
    turret.setId(13);
    EXPECT_EQ(turret.getFilePath(), "turrets/turret_13/%s");
}

struct LimitCase {
    int limit, value, step;
    float x, expected;
    // A friend defined inside the struct is found by GoogleTest through the argument's type, so a
    // failing case is named by its numbers.
    friend void PrintTo(const LimitCase& c, std::ostream* out)
    {
        *out << "limit " << c.limit << " value " << c.value << " step " << c.step << " x " << c.x;
    }
};

class LimitValue : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitValue, IsLimitMinusValuePlusStepScaled)
{
    const LimitCase& c = GetParam();
    DBSkill skill;
    skill.setLimitValue(c.limit);
    skill.setValue(c.value);
    skill.setStepValue(c.step);
    // The result is (limit - value + step) * x * 0.01. For the first case that is (100 - 40 + 10)
    // * 10 * 0.01 = 7.
    EXPECT_FLOAT_EQ(DBManager::limitValue(skill, c.x), c.expected);
}

INSTANTIATE_TEST_SUITE_P(DBManager, LimitValue,
                         ::testing::Values(LimitCase{100, 40, 10, 10.0f, 7.0f},
                                           LimitCase{100, 100, 10, 10.0f, 1.0f},  // fully upgraded: step * x * 0.01
                                           LimitCase{60, 10, 10, 1.0f, 0.6f},     // refill interval
                                           LimitCase{100, 10, 10, 0.4f, 0.4f},    // turret pause
                                           LimitCase{100, 130, 10, 10.0f, -2.0f}, // past the limit: no clamp
                                           LimitCase{0, 0, 0, 10.0f, 0.0f}));
