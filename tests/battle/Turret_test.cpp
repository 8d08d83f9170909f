/*
 * Plays an empty battle with simulated touches and checks how the turret fires. A touch begins,
 * frames are stepped, and the count of bullets in the shared container tells whether a shot was
 * made. The first tests check the values taken from the skills, the next ones the timing of the
 * firing cycle, and the parameterized one where a bullet flies for a given touch and when it
 * disappears.
 */
#include <cmath>

#include "Battlefield.h"

#include "battle/Bullet.h"
#include "battle/Turret.h"
#include "engine/scene/Sprite.h"
#include "battle/TurretBulletContainer.h"
#include "db/DBManager.h"

namespace {

// 180 / pi. atan2 grows counter-clockwise while the bullet's rotation grows clockwise, hence the
// minus sign where this is used.
constexpr float kDegreesPerRadian = 57.29578f;

std::size_t bulletsInFlight()
{
    return TurretBulletContainer::all().size();
}

} // namespace

class TurretTest : public BattlefieldTest {
protected:
    // The packaged turret: 4 frames of 30 ms; the speed skill 9 of 99 pauses 0.4 s.
    static constexpr float kCycle = 4 * 0.030f + 0.4f;
};

TEST_F(TurretTest, SkillsGiveDamageAndPause)
{
    Turret* turret = startEmptyBattle()->getTurret();
    EXPECT_FLOAT_EQ(turret->getDamage(), 20);
    EXPECT_EQ(turret->getSpeedValue(), 9);
    EXPECT_FLOAT_EQ(turret->getSpeed(), 0.4f);
}

TEST_F(TurretTest, SpeedAboveTheLimitIsCappedToTheShortestPause)
{
    setSkillValue(SkillTurretSpeed, 150);
    Turret* turret = startEmptyBattle()->getTurret();
    // The 150 reads back as 99. The pauses of 0.4 s at 9 and 0.04 s at 99 lie 0.36 s apart over 90
    // points, 0.004 s a point.
    EXPECT_EQ(turret->getSpeedValue(), 99);
    EXPECT_FLOAT_EQ(turret->getSpeed(), 10 * 0.004f);
}

TEST_F(TurretTest, HoldingFiresOncePerCycle)
{
    startEmptyBattle();
    touchBegin({400, 160});
    stepFrames(1);
    EXPECT_EQ(bulletsInFlight(), 1u);
    // The cycle is 0.52 s, 31.2 frames at 60 a second, so the count is read shortly before the
    // second shot is due and again just after. The first bullet needs 0.8 s to cross 480 points,
    // so it is still counted.
    stepSeconds(kCycle - 2.f / 60);
    EXPECT_EQ(bulletsInFlight(), 1u);
    stepSeconds(2.f / 60);
    EXPECT_EQ(bulletsInFlight(), 2u);
}

TEST_F(TurretTest, LiftingLetsTheCycleFinishWithoutAnotherShot)
{
    GameScene* battle = startEmptyBattle();
    touchBegin({400, 160});
    stepFrames(1);
    touchEnd({400, 160});
    // Lifting ends the action at once, while the sprite's actions run on until the cycle is over.
    EXPECT_FALSE(battle->getTurret()->getIsInAction());
    EXPECT_GT(battle->getTurret()->getSprite()->numberOfRunningActions(), 0u);
    stepSeconds(kCycle + 0.05f);
    EXPECT_EQ(bulletsInFlight(), 1u);
    EXPECT_EQ(battle->getTurret()->getSprite()->numberOfRunningActions(), 0u);
}

TEST_F(TurretTest, TouchDuringThePauseFiresWhenTheCycleEnds)
{
    GameScene* battle = startEmptyBattle();
    touchBegin({400, 160});
    stepFrames(1);
    touchEnd({400, 160});
    stepSeconds(0.3f);
    touchBegin({300, 250});
    touchMove({300, 60}); // not in action yet: the turret does not follow
    stepSeconds(kCycle - 0.3f - 2.f / 60);
    EXPECT_EQ(bulletsInFlight(), 1u);
    stepSeconds(3.f / 60);
    ASSERT_EQ(bulletsInFlight(), 2u);
    EXPECT_TRUE(battle->getTurret()->getIsInAction());
    const engine::Vec2 pivot = battle->getTurret()->getSprite()->getPosition();
    // With the pivot at (0, 160) the first touch point gives atan2(90, 300), a rotation of about
    // -16.7 degrees. Had the turret followed the move to (300, 60), it would be about +18.4.
    const float toTouch = std::atan2(250 - pivot.y, 300 - pivot.x) * -kDegreesPerRadian;
    EXPECT_NEAR(TurretBulletContainer::all().back()->getRotation(), toTouch, 1e-3);
}

struct EdgeCase {
    engine::Vec2 touch;
    float edgeX; // negative: any x
    float edgeY; // negative: any y
};

class TurretEdgeTest : public TurretTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(TurretEdgeTest, BulletEndsWhereTheAimLineLeavesTheScreen)
{
    const EdgeCase c = GetParam();
    GameScene* battle = startEmptyBattle();
    touchBegin(c.touch);
    stepFrames(1);
    touchEnd(c.touch);
    ASSERT_EQ(bulletsInFlight(), 1u);
    Bullet* bullet = TurretBulletContainer::all().front();
    // From a pivot at (0, 160) a touch at (300, 200) rises 40 over 300, so its line meets x = 480
    // at y = 224.
    const engine::Vec2 target = bullet->getTargetPosition();
    if (c.edgeX >= 0) {
        EXPECT_NEAR(target.x, c.edgeX, 1e-3);
    }
    if (c.edgeY >= 0) {
        EXPECT_NEAR(target.y, c.edgeY, 1e-3);
    }
    EXPECT_GE(target.x, 0);
    EXPECT_LE(target.x, 480);
    const engine::Vec2 pivot = battle->getTurret()->getSprite()->getPosition();
    const float aim = std::atan2(c.touch.y - pivot.y, c.touch.x - pivot.x);
    EXPECT_NEAR(std::atan2(target.y - pivot.y, target.x - pivot.x), aim, 1e-4);
    EXPECT_NEAR(bullet->getMoveTime(), target.distance(pivot) / (480 / 0.8f), 1e-4);

    // At the edge it leaves both its layer and the list in the same frame.
    engine::Ref<Bullet> held(bullet);
    // The extra reference keeps the bullet alive once layer and list let go of it, so its parent
    // can still be read.
    stepSeconds(bullet->getMoveTime() - 1.f / 60);
    EXPECT_EQ(bulletsInFlight(), 1u);
    stepSeconds(2.f / 60);
    EXPECT_EQ(bulletsInFlight(), 0u);
    EXPECT_EQ(held->getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Edges, TurretEdgeTest,
                         ::testing::Values(EdgeCase{{400, 160}, 480, 160}, EdgeCase{{100, 300}, -1, 320},
                                           EdgeCase{{100, 20}, -1, 0}, EdgeCase{{300, 200}, 480, -1},
                                           // on the pivot the turret keeps facing right; straight
                                           // above or below it the shot goes up or down
                                           EdgeCase{{0, 160}, 480, 160}, EdgeCase{{0, 300}, 0, 320},
                                           EdgeCase{{0, 10}, 0, 0}));
