/*
 * Checks how turret bullets and enemies meet, and how an explosion is placed and ends. Most tests
 * put enemies and bullets at overlapping points and call the detector by hand, so that one call
 * stands for one frame. One test lets the turret fire and the scheduled hit test do the work.
 * Results are read from the two containers, the energy left, the kill count and the explosion
 * layer.
 */
#include "Battlefield.h"

#include "battle/Bullet.h"
#include "battle/CollisionDetector.h"
#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "utils/Explosion.h"
#include "battle/TurretBulletContainer.h"
#include "shell/ResourceId.h"

class CollisionTest : public BattlefieldTest {
protected:
    /// A turret bullet in flight at `position` (16 by 8, hit points 3.2 ahead of its centre).
    Bullet* shoot(engine::Vec2 position, float damage)
    {
        // The target keeps the bullet's own height, so it flies level toward x = 480.
        Bullet* bullet = Bullet::create("turrets/turret_0/bullet.png", {16, 8}, position, {480, position.y}, 10);
        bullet->setDamage(damage);
        scene()->addChildByTag(LayerTurretBullet, bullet);
        bullet->runAction();
        TurretBulletContainer::add(bullet);
        return bullet;
    }

    static bool inFlight(Bullet* bullet)
    {
        // Only addresses are compared, so the pointer may be one whose bullet has already been let
        // go.
        const auto& all = TurretBulletContainer::all();
        return std::find(all.begin(), all.end(), bullet) != all.end();
    }

    static bool onField(Enemy* enemy)
    {
        const auto& all = EnemyContainer::all();
        return std::find(all.begin(), all.end(), enemy) != all.end();
    }
};

TEST_F(CollisionTest, BulletDamagesOnlyTheFirstEnemyItTouches)
{
    startEmptyBattle();
    Enemy* first = placeEnemy(kind(50, 2), {300, 140});
    Enemy* second = placeEnemy(kind(50, 2), {290, 130});
    // An enemy's position is its lower left corner and its size 36 by 44. The hit point at x = 305
    // + 3.2 = 308.2, y = 160 thus lies in both the first (300 to 336, 140 to 184) and the second
    // (290 to 326, 130 to 174).
    Bullet* bullet = shoot({305, 160}, 10);
    // Keeps the bullet alive after the detector removes it, so that its parent can still be read.
    engine::Ref<Bullet> held(bullet);
    CollisionDetector::checkTurretBulletEnemy(0);
    EXPECT_FLOAT_EQ(first->getEnergyLeft(), first->getEnergy() - 10);
    EXPECT_FLOAT_EQ(second->getEnergyLeft(), second->getEnergy());
    EXPECT_FALSE(inFlight(bullet));
    EXPECT_EQ(held->getParent(), nullptr);
    // A second pass must find no bullet left to charge the same hit again.
    CollisionDetector::checkTurretBulletEnemy(0);
    EXPECT_FLOAT_EQ(first->getEnergyLeft(), first->getEnergy() - 10);
}

TEST_F(CollisionTest, BulletsOfOneFrameSplitOverTheEnemiesTheyReach)
{
    GameScene* battle = startEmptyBattle();
    Enemy* front = placeEnemy(kind(50, 2), {300, 140});
    // Both enemies cover the same ground, so the second bullet can only reach this one once the
    // front enemy has left the container within the same pass.
    Enemy* behind = placeEnemy(kind(50, 2), {300, 140});
    Bullet* killer = shoot({305, 160}, 1000);
    Bullet* next = shoot({305, 150}, 10);
    Bullet* wide = shoot({100, 250}, 10);
    CollisionDetector::checkTurretBulletEnemy(0);
    EXPECT_FALSE(onField(front));
    EXPECT_EQ(front->getParent(), nullptr);
    EXPECT_FLOAT_EQ(behind->getEnergyLeft(), behind->getEnergy() - 10);
    EXPECT_FALSE(inFlight(killer));
    EXPECT_FALSE(inFlight(next));
    EXPECT_TRUE(inFlight(wide));
    EXPECT_EQ(battle->getKills(), 1);
    EXPECT_EQ(layerSize(LayerExplosion), 1u);
}

TEST_F(CollisionTest, SecondBulletFliesOnWhenItsEnemyFellToTheFirst)
{
    GameScene* battle = startEmptyBattle();
    Enemy* enemy = placeEnemy(kind(50, 2), {300, 140});
    shoot({305, 160}, 1000);
    Bullet* second = shoot({305, 150}, 1000);
    CollisionDetector::checkTurretBulletEnemy(0);
    EXPECT_FALSE(onField(enemy));
    // The fallen enemy no longer counts as a target later in the pass, so the bullet is not spent
    // on it.
    EXPECT_TRUE(inFlight(second));
    EXPECT_EQ(battle->getKills(), 1);
    CollisionDetector::checkTurretBulletEnemy(0);
    EXPECT_EQ(battle->getKills(), 1);
}

TEST_F(CollisionTest, TurretBulletsHitWalkingEnemiesEveryFrame)
{
    storeStatus(1, 0);
    GameScene* battle = startEmptyBattle();
    Enemy* enemy = releaseEnemy(kind(1, 2, 20), 140, 240); // raised to 21: two turret bullets
    touchBegin({470, 160});
    // Gives up after 240 frames, so a turret that never hits fails the test instead of hanging it.
    for (int frame = 0; frame < 240 && battle->getKills() == 0; ++frame) stepFrames(1);
    EXPECT_EQ(battle->getKills(), 1);
    EXPECT_FALSE(onField(enemy));
    EXPECT_EQ(layerSize(LayerExplosion), 1u);
}

TEST_F(CollisionTest, ExplosionIsCentredOnItsPointAndLeavesAfterItsLastFrame)
{
    startEmptyBattle();
    Explosion* explosion = Explosion::create(ResourceExplosion, 60);
    explosion->setPosition(engine::Vec2(100, 80));
    scene()->addChildByTag(LayerExplosion, explosion);
    explosion->runAction();
    // Half the size is taken off each coordinate: 100 - 30 = 70 and 80 - 30 = 50.
    EXPECT_EQ(explosion->getPosition(), engine::Vec2(70, 50));
    EXPECT_EQ(explosion->getContentSize(), engine::Size(60, 60));
    stepSeconds(0.35f);
    EXPECT_EQ(layerSize(LayerExplosion), 1u);
    // The explosion has to remove itself between 0.35 and 0.38 s after its start.
    stepSeconds(0.03f);
    EXPECT_EQ(layerSize(LayerExplosion), 0u);
}
