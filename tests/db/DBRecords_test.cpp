#include <gtest/gtest.h>

#include "db/DBManager.h"
#include "engine/core/Ref.h"

TEST(DBRecords, NewRecordsHoldZeroesAndEmptyTexts)
{
    engine::Ref<DBStatus> status = DBStatus::create();
    EXPECT_EQ(status->getVersion(), 0);
    EXPECT_EQ(status->getLevel(), 0);
    EXPECT_EQ(status->getCoins(), 0);

    engine::Ref<DBSkill> skill = DBSkill::create();
    EXPECT_EQ(skill->getId() | skill->getValue() | skill->getLimitValue() | skill->getStepValue()
                  | skill->getCoins() | skill->getLevel() | skill->getLevelLimit()
                  | skill->getDependId() | skill->getDependLevel(),
              0);
    EXPECT_EQ(skill->getName() + skill->getDescription() + skill->getSpriteName(), "");

    engine::Ref<DBTurret> turret = DBTurret::create();
    EXPECT_EQ(turret->getId() | turret->getCountFrames() | turret->getAnchorPoint()
                  | turret->getDelay() | turret->getTurretWidth() | turret->getTurreHeight()
                  | turret->getBulletWidth() | turret->getBulletHeight() | turret->getActive()
                  | turret->getEquipped() | turret->getAbilityFactor() | turret->getCoins(),
              0);
    EXPECT_EQ(turret->getName() + turret->getDescription(), "");
    engine::AutoreleasePool::drain();
}

TEST(DBRecords, CreatedRecordsBelongToThePoolUntilRetained)
{
    DBSkill* loose = DBSkill::create();
    engine::Ref<DBSkill> kept = DBSkill::create();
    EXPECT_EQ(loose->refCount(), 1u);
    EXPECT_EQ(kept->refCount(), 2u);
    engine::AutoreleasePool::drain();
    EXPECT_EQ(kept->refCount(), 1u);
}

TEST(DBRecords, SettersStoreUncheckedValues)
{
    engine::Ref<DBSkill> skill = DBSkill::create();
    skill->setLimitValue(100);
    skill->setValue(250);
    skill->setDependId(-7);
    EXPECT_EQ(skill->getValue(), 250);
    EXPECT_EQ(skill->getDependId(), -7);
    engine::Ref<DBTurret> turret = DBTurret::create();
    turret->setTurreHeight(40);
    EXPECT_EQ(turret->getTurreHeight(), 40);
    engine::AutoreleasePool::drain();
}

TEST(DBRecords, FilePathKeepsAPlaceholderForTheFileName)
{
    engine::Ref<DBTurret> turret = DBTurret::create();
    EXPECT_EQ(turret->getFilePath(), "turrets/turret_0/%s");
    char icon[64];
    std::snprintf(icon, sizeof icon, turret->getFilePath().c_str(), "icon.png");
    EXPECT_STREQ(icon, "turrets/turret_0/icon.png");
    turret->setId(13);
    EXPECT_EQ(turret->getFilePath(), "turrets/turret_13/%s");
    engine::AutoreleasePool::drain();
}

struct LimitCase {
    int limit, value, step;
    float x, expected;
    friend void PrintTo(const LimitCase& c, std::ostream* out)
    {
        *out << "limit " << c.limit << " value " << c.value << " step " << c.step << " x " << c.x;
    }
};

class LimitValue : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitValue, IsLimitMinusValuePlusStepScaled)
{
    const LimitCase& c = GetParam();
    engine::Ref<DBSkill> skill = DBSkill::create();
    skill->setLimitValue(c.limit);
    skill->setValue(c.value);
    skill->setStepValue(c.step);
    EXPECT_FLOAT_EQ(DBManager::limitValue(skill, c.x), c.expected);
    engine::AutoreleasePool::drain();
}

INSTANTIATE_TEST_SUITE_P(DBManager, LimitValue,
                         ::testing::Values(LimitCase{100, 40, 10, 10.0f, 7.0f},
                                           LimitCase{100, 100, 10, 10.0f, 1.0f},  // fully upgraded: step * x * 0.01
                                           LimitCase{60, 10, 10, 1.0f, 0.6f},     // refill interval
                                           LimitCase{100, 10, 10, 0.4f, 0.4f},    // turret pause
                                           LimitCase{100, 130, 10, 10.0f, -2.0f}, // past the limit: no clamp
                                           LimitCase{0, 0, 0, 10.0f, 0.0f}));
