/*
 * Follows one enemy, or two, through a fight: energy and payment, the walk, the health bar, the
 * hit flash, freezing, shots at the wall and the shield. Skills and progress are stored before
 * startEmptyBattle, because the stage and its enemies take their figures from them. Time is then
 * stepped to just before and just after a moment worked out by hand, and the state is compared on
 * both sides. releaseEnemy serves the tests about walking; placeEnemy with completeAction goes
 * straight to firing. A last fixture changes a preference in mid-stage.
 */
#include <set>

#include "Battlefield.h"

#include "battle/BattleWorld.h"
#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "battle/Turret.h"
#include "battle/Wall.h"
#include "magic/MagicButtonId.h"
#include "magic/MagicManager.h"
#include "magic/MagicShield.h"
#include "engine/scene/Sprite.h"
#include "shell/HealthStrip.h"
#include "shell/SettingsManager.h"
#include "utils/Bar.h"
#include "utils/Rectangle.h"

namespace {

// The first child is the picture that the hit flash tints. The enemy must have children, since
// front() on an empty list is undefined.
engine::Node* body(Enemy* enemy)
{
    return enemy->getChildren().front();
}

} // namespace

class EnemyTest : public BattlefieldTest {
protected:
    /// Steps `seconds` and returns how many enemy bullets were fired meanwhile.
    int shotsDuring(float seconds)
    {
        int shots = 0;
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one: 2.45 s gives 147 frames.
        for (int frame = 0; frame < int(seconds * 60 + 0.5f); ++frame) {
            stepFrames(1);
            for (const auto& bullet : scene()->getLayer(LayerEnemyBullet)->getChildren())
                if (m_seen.insert(bullet).second) ++shots;
        }
        return shots;
    }

private:
    std::set<engine::Ref<engine::Node>> m_seen; // held, so no address is seen twice
};

TEST_F(EnemyTest, EnergyIsRaisedAboveOneTurretBullet)
{
    storeStatus(1, 0);
    setSkillValue(SkillTurretDamage, 40);
    GameScene* battle = startEmptyBattle();
    Enemy* enemy = placeEnemy(kind(9, 2), {300, 100}); // (9 + 1) * 3 = 30 would fall to one bullet
    // The raised value is 5% above the bullet's damage: 40 * 1.05 = 42.
    EXPECT_FLOAT_EQ(enemy->getEnergy(), 42);
    EXPECT_FALSE(enemy->makeDamage(40));
    // Only 42 - 40 = 2 was left, so this hit kills. The energy then stops at 0 instead of going to
    // -38.
    EXPECT_TRUE(enemy->makeDamage(40));
    EXPECT_EQ(enemy->getEnergyLeft(), 0);
    // makeDamage reports true only for the hit that kills, so a later hit brings neither a second
    // kill nor a second payment.
    EXPECT_FALSE(enemy->makeDamage(40)); // a spell reaching it in the same frame
    EXPECT_EQ(battle->getKills(), 1);
}

// One row of the payment table: the stage, the kind's own figures and the coins expected for the
// kill.
struct KillCase {
    int stage;
    float kindEnergy;
    int kindCoins;
    int paid;
};

class EnemyKillTest : public EnemyTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(EnemyKillTest, KillPaysHalfTheCoinsScaledByTheStage)
{
    const KillCase c = GetParam();
    storeStatus(c.stage, 0);
    GameScene* battle = startEmptyBattle();
    Enemy* enemy = placeEnemy(kind(c.kindEnergy, c.kindCoins), {300, 100});
    // Reads the energy back from the enemy, as it differs from the kind's figure, so that one hit
    // surely kills.
    ASSERT_TRUE(enemy->makeDamage(enemy->getEnergy()));
    EXPECT_EQ(battle->getKills(), 1);
    // The score adds the whole-number quotient of stage and payment. For stage 10 and 12 coins
    // that is 12 + 0 = 12; for stage 1 and 1 coin it is 1 + 1 = 2. The condition avoids dividing
    // by zero for the kind that pays nothing.
    EXPECT_EQ(battle->getLevelScore(), c.paid + (c.paid ? c.stage / c.paid : 0));
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyKillTest,
                         ::testing::Values(KillCase{10, 10, 4, 12}, KillCase{1, 10, 4, 6}, KillCase{3, 0, 5, 0},
                                           KillCase{1, 5, 1, 1}));

struct WalkCase {
    int speedValue;
    float factor;
};

class EnemyWalkTest : public EnemyTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(EnemyWalkTest, HalfTheScreenTakesHalfTheKindTimeSpedUpByTheTurret)
{
    const WalkCase c = GetParam();
    setSkillValue(SkillTurretSpeed, c.speedValue);
    startEmptyBattle();
    Enemy* enemy = releaseEnemy(kind(10, 2, 10), 100, 240);
    // The kind's 10 s are for the full width of 480, so 240 takes 5 s. The factor is 1 - delta *
    // value / 100: a speed of 80 gives 1 - 0.45 * 0.8 = 0.64 and 3.2 s, while 79 gives 1 - 0.1 *
    // 0.79 = 0.921 and about 4.6 s.
    const float walk = 5 * c.factor;
    EXPECT_NEAR(enemy->getMoveTime(), walk, 1e-4);
    // Stops 0.05 s before the arrival; the next step ends 0.05 s after it.
    stepSeconds(walk - 0.05f);
    EXPECT_TRUE(enemy->isMoving());
    stepSeconds(0.1f);
    EXPECT_FALSE(enemy->isMoving());
    EXPECT_EQ(enemy->getPosition(), engine::Vec2(240, 100));
    EXPECT_NEAR(enemy->getShadow()->getPosition().x - enemy->getPosition().x, 0.1f * enemy->getShadow()->getContentSize().width, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyWalkTest,
                         ::testing::Values(WalkCase{99, 1 - 0.45f * 0.99f}, WalkCase{80, 0.64f}, WalkCase{79, 0.921f},
                                           WalkCase{50, 0.95f}));

TEST(EnemySpeedFactor, StepsAt80AndAbove99)
{
    // Values on both sides of each step: 79 and 80, then 99 and 100. Beyond 100 the delta stays
    // the same.
    for (const auto& [value, delta] : {std::pair{0, 0.1f}, std::pair{79, 0.1f}, std::pair{80, 0.45f},
                                      std::pair{99, 0.45f}, std::pair{100, 0.55f}, std::pair{150, 0.55f}})
        EXPECT_FLOAT_EQ(Enemy::calcMoveDelta(value), delta) << value;
}

TEST_F(EnemyTest, BarShowsForOneSecondAfterTheLastHit)
{
    startEmptyBattle();
    Enemy* enemy = releaseEnemy(kind(20, 2), 100, 240);
    EXPECT_FALSE(enemy->getEnergyBar()->isVisible());
    enemy->makeDamage(enemy->getEnergy() * 0.25f);
    stepSeconds(0.5f);
    EXPECT_TRUE(enemy->getEnergyBar()->isVisible());
    enemy->makeDamage(enemy->getEnergy() * 0.25f);
    // Two hits of a quarter leave half the energy, and the front strip shrinks to half the enemy's
    // width.
    EXPECT_FLOAT_EQ(enemy->getBarFront()->getRect().size.width, 0.5f * enemy->getContentSize().width);
    // This is 1.4 s after the first hit but 0.9 s after the second, so the bar is still up only if
    // the second hit restarted its second.
    stepSeconds(0.9f);
    EXPECT_TRUE(enemy->getEnergyBar()->isVisible());
    stepSeconds(0.15f);
    EXPECT_FALSE(enemy->getEnergyBar()->isVisible());
    // The bar walks with the enemy.
    EXPECT_EQ(enemy->getEnergyBar()->getPosition(), enemy->getPosition());
}

TEST_F(EnemyTest, HitDuringAFlashOnlyForgetsIt)
{
    startEmptyBattle();
    Enemy* enemy = placeEnemy(kind(100, 2), {300, 100});
    const engine::Color3B white = body(enemy)->getColor();
    const auto hitAndLook = [&] {
        enemy->makeDamage(1);
        stepFrames(1);
        return body(enemy)->getColor().r;
    };
    // With a red of 255 the sum 485 wraps to 229.
    EXPECT_EQ(hitAndLook(), std::uint8_t(white.r + 230)); // the relative tint wraps in 8 bits
    // The second hit comes while the flash is running: it drops the record of it and adds no tint.
    EXPECT_EQ(hitAndLook(), std::uint8_t(white.r + 230));
    // With the flash forgotten, the third hit starts a new one on top of the first tint: 255 + 460
    // wraps to 203.
    EXPECT_EQ(hitAndLook(), std::uint8_t(white.r + 2 * 230));
    stepSeconds(0.4f);
    // Both tints must be taken back in full, or the picture would keep a wrong colour.
    EXPECT_EQ(body(enemy)->getColor(), white);
}

TEST_F(EnemyTest, FreezeWhileWalkingDelaysTheArrivalByTheFreezeTime)
{
    startEmptyBattle();
    // The walk is 5 * (1 - 0.1 * 0.1) = 4.95 s.
    Enemy* enemy = releaseEnemy(kind(20, 2, 10), 100, 240); // 4.95 s at the turret's speed 10
    stepSeconds(0.5f);
    enemy->makeDamage(1);
    stepSeconds(0.5f);
    // The freeze runs from 1 s to 3 s. The bar, shown by the hit at 0.5 s, is due to go at 1.5 s,
    // in the middle of it, so its timer must not stop with the enemy.
    enemy->pauseActions(2);
    stepFrames(1);
    const engine::Vec2 halted = enemy->getPosition();
    EXPECT_EQ(enemySubLayerSize(EnemyLayerFreeze), 1u);
    stepSeconds(0.45f);
    EXPECT_TRUE(enemy->getEnergyBar()->isVisible()); // the rest of its second
    stepSeconds(0.1f);
    EXPECT_FALSE(enemy->getEnergyBar()->isVisible());
    stepSeconds(1.3f);
    EXPECT_EQ(enemy->getPosition(), halted);
    EXPECT_EQ(enemy->getShadow()->getPosition().x - halted.x, enemy->getShadow()->getPosition().x - enemy->getPosition().x);
    stepSeconds(0.2f);
    EXPECT_LT(enemy->getPosition().x, halted.x);
    EXPECT_EQ(enemySubLayerSize(EnemyLayerFreeze), 0u);
    // Arrival at 4.95 + 2 s.
    stepSeconds(6.9f - 3.05f);
    // The clock stands at about 6.92 s, just short of the arrival at 6.95 s.
    EXPECT_TRUE(enemy->isMoving());
    stepSeconds(0.1f);
    EXPECT_FALSE(enemy->isMoving());
}

TEST_F(EnemyTest, SecondFreezeRestartsTheFreezeTime)
{
    startEmptyBattle();
    Enemy* enemy = releaseEnemy(kind(20, 2, 10), 100, 240);
    enemy->pauseActions(2);
    stepSeconds(1);
    enemy->pauseActions(2);
    stepFrames(1);
    const engine::Vec2 halted = enemy->getPosition();
    // Now about 2.92 s have passed. The first freeze would have ended at 2 s, but the second,
    // begun at 1 s, lasts until 3 s.
    stepSeconds(1.9f);
    EXPECT_EQ(enemy->getPosition(), halted);
    EXPECT_TRUE(enemy->isFrozen());
    stepSeconds(0.2f);
    EXPECT_LT(enemy->getPosition().x, halted.x);
    EXPECT_FALSE(enemy->isFrozen());
}

TEST_F(EnemyTest, FreezeWhileFiringSkipsShotsAndKeepsTheInterval)
{
    startEmptyBattle();
    Enemy* enemy = placeEnemy(kind(20, 2, 10, 1.0f), {300, 100});
    enemy->completeAction(); // arrived: shoots at once, then every second
    // The shots fall at 0 and 1 s.
    EXPECT_EQ(shotsDuring(1.5f), 2);
    // Frozen from 1.5 to 3.5 s with half an interval left to run, so the next shot is due at 3.5 +
    // 0.5 = 4 s.
    enemy->pauseActions(2);
    EXPECT_EQ(shotsDuring(2.45f), 0); // up to 3.95 s
    EXPECT_EQ(shotsDuring(0.1f), 1);  // the interval goes on where it stopped: 4 s
    EXPECT_EQ(enemySubLayerSize(EnemyLayerFreeze), 0u);
}

TEST_F(EnemyTest, ShotDamagesTheWallOnArrivalEvenAfterItsEnemyFell)
{
    setSkillValue(SkillWall, 400);
    GameScene* battle = startEmptyBattle();
    Enemy* enemy = placeEnemy(kind(20, 2), {300, 100});
    enemy->completeAction();
    stepFrames(2);
    ASSERT_EQ(layerSize(LayerEnemyBullet), 1u);
    // makeDamage leaves the enemy on the field; the caller shows the explosion and takes it out of
    // the container, as the next two lines do.
    ASSERT_TRUE(enemy->makeDamage(enemy->getEnergy()));
    enemy->showExplosion();
    EnemyContainer::remove(enemy);
    stepSeconds(2);
    EXPECT_EQ(layerSize(LayerEnemyBullet), 0u);
    // A shot costs its damage of 4 plus 1% of the wall's 400, so 392 is left.
    EXPECT_FLOAT_EQ(battle->getWall()->getEnergyLeft(), 400 - (4 + 400 * 0.01f));
}

TEST_F(EnemyTest, ShieldStopsShotsAtTheWall)
{
    GameScene* battle = startEmptyBattle();
    auto* shield = dynamic_cast<MagicShield*>(MagicManager::magicById(MagicButtonShield));
    ASSERT_NE(shield, nullptr);
    shield->showAnimation();
    ASSERT_TRUE(shield->getInAction());
    // With 3 s between shots, only the first is fired during the 150 frames (2.5 s) below.
    Enemy* enemy = placeEnemy(kind(20, 2, 10, 3), {300, 100});
    enemy->completeAction();
    bool burst = false;
    for (int frame = 0; frame < 150; ++frame) {
        stepFrames(1);
        // Looked at in each frame, because the explosion is brief and may be gone by the end of
        // the loop.
        burst = burst || layerSize(LayerExplosion) > 0;
    }
    EXPECT_TRUE(burst);
    EXPECT_EQ(layerSize(LayerEnemyBullet), 0u);
    EXPECT_FLOAT_EQ(battle->getWall()->getEnergyLeft(), battle->getWall()->getEnergy());

    shield->hideAnimation();
    // The second shot, due at 3 s, has time to reach the wall, which is no longer shielded.
    stepSeconds(2.5f);
    EXPECT_LT(battle->getWall()->getEnergyLeft(), battle->getWall()->getEnergy());
}

TEST_F(EnemyTest, KindWithoutPicturesStillWalksFiresAndFalls)
{
    GameScene* battle = startEmptyBattle();
    EnemyData unseen = kind(20, 2, 2, 0.5f);
    unseen.setName("no-such-kind");
    // The way from 480 to 300 takes at most 2 * 180 / 480 = 0.75 s, so the enemy has arrived after
    // the first second.
    Enemy* enemy = releaseEnemy(unseen, 100, 300);
    stepSeconds(1);
    EXPECT_FALSE(enemy->isMoving());
    enemy->pauseActions(0.2f);
    stepSeconds(1);
    EXPECT_FALSE(enemy->makeDamage(1));
    ASSERT_TRUE(enemy->makeDamage(enemy->getEnergy()));
    enemy->showExplosion();
    EnemyContainer::remove(enemy);
    // Gives the explosion of a kind without pictures time to play out as well.
    stepSeconds(1);
    EXPECT_EQ(battle->getKills(), 1);
}

// Two enemies of one kind in one lane, one of them offset along it: they stand apart but
// arrive, wind up and shoot in the same frames, and their shots land together.
TEST_F(EnemyTest, LaneOffsetSeparatesWithoutChangingTheFight)
{
    setSkillValue(SkillWall, 400);
    GameScene* battle = startEmptyBattle();
    const EnemyData soldier = kind(20, 2, 10, 2.0f);
    BattleWorld* world = battle->getWorld();
    Enemy* plain = Enemy::create(world, 100, 240, soldier, world->turretFigures());
    Enemy* offset = Enemy::create(world, 100, 240, soldier, world->turretFigures(), 9);
    for (Enemy* enemy : {plain, offset}) {
        enemy->runAction();
        EnemyContainer::add(enemy);
    }
    EXPECT_FLOAT_EQ(offset->getTargetPosition().x - plain->getTargetPosition().x, 9);
    // The targets lie 9 apart but the walks last equally long, which keeps the two in step.
    EXPECT_FLOAT_EQ(offset->getMoveTime(), plain->getMoveTime());

    stepSeconds(plain->getMoveTime() - Enemy::kTellTime * 0.5f);
    EXPECT_TRUE(plain->isMoving());
    for (Enemy* enemy : {plain, offset}) EXPECT_LT(enemy->getScaleY(), 1) << "winding up";
    while (plain->isMoving()) stepFrames(1);
    EXPECT_FALSE(offset->isMoving());
    stepFrames(2);
    EXPECT_EQ(layerSize(LayerEnemyBullet), 2u);
    // Ends half a wind-up before the second shots, so only the first pair has reached the wall:
    // 400 - 2 * 8 = 384.
    stepSeconds(2.0f - Enemy::kTellTime * 0.5f);
    EXPECT_EQ(layerSize(LayerEnemyBullet), 0u);
    EXPECT_FLOAT_EQ(battle->getWall()->getEnergyLeft(), 400 - 2 * (4 + 400 * 0.01f));
    for (Enemy* enemy : {plain, offset}) EXPECT_LT(enemy->getScaleY(), 1) << "winding up for the second shot";
}

class HighContrastTest : public BattlefieldTest {
protected:
    void TearDown() override
    {
        BattlefieldTest::TearDown();
        SettingsManager::shutdown(); // the next test reads the preferences afresh
    }
};

// High-contrast strips chosen during a stage (in the settings over the pause panel) reach the
// enemies' and the wall's strips at their next hit, though both were made at the stage's start.
TEST_F(HighContrastTest, AChoiceDuringTheStageReachesTheStripsAtTheirNextHit)
{
    // The choice must be off at first, or storing it would change nothing.
    ASSERT_FALSE(SettingsManager::prefsOrDefault(PrefHighContrast));
    GameScene* battle = startEmptyBattle();
    Enemy* enemy = releaseEnemy(kind(20, 2), 100, 240);
    const engine::Color4B usual = enemy->getBarBack()->getColor();
    SettingsManager::storePrefsById(PrefHighContrast, true);
    // Asked for after the preference is stored, since the answer depends on it. The assertion
    // below keeps the test from passing with two equal colours.
    const engine::Color4B strong = HealthStrip::lostColor(usual);
    ASSERT_NE(strong, usual);

    enemy->makeDamage(1);
    EXPECT_EQ(enemy->getBarBack()->getColor(), strong);
    Bar* wallBar = battle->getWall()->getEnergyBar();
    battle->getWall()->makeDamage(1);
    int strongStrips = 0;
    for (const auto& child : wallBar->getChildren()) {
        auto* strip = dynamic_cast<Rectangle*>(child.get());
        // Looks for the strip behind the fill among the bar's children; other kinds of node give a
        // null cast and are passed over.
        if (strip && strip != wallBar->getFill() && strip->getColor() == strong) ++strongStrips;
    }
    EXPECT_EQ(strongStrips, 1);
}
