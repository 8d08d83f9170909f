#include <string>

#include "Battlefield.h"

#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "battle/LevelLoader.h"
#include "battle/TurretBulletContainer.h"

// A battle in progress, written to the build folder to be looked at: the wall, the turret
// turned toward the finger, bullets in flight both ways, enemies with their shadows and bars,
// and an explosion.
class BattleScreenshotTest : public BattlefieldTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    engine::Size surfaceSize() const override { return GetParam(); }
};

TEST_P(BattleScreenshotTest, BattleInProgress)
{
    setStoredStage(4);
    GameScene* battle = startEmptyBattle();
    const engine::Rect area = battle->getBattleArea();
    const auto& kinds = LevelLoader::mLevelLoader->getKinds();
    std::vector<Enemy*> enemies;
    for (std::size_t i = 0; i < 6; ++i) {
        const float lane = area.origin.y + area.size.height * float(i % 5) / 5;
        const float stop = area.origin.x + area.size.width * (0.25f + 0.1f * float(i));
        enemies.push_back(releaseEnemy(kinds[i % kinds.size()], lane, stop));
        stepSeconds(0.7f);
    }
    stepSeconds(6);

    // A finger on one enemy keeps the turret at work until an enemy shot is on its way.
    Enemy* target = enemies[4];
    const engine::Vec2 aim = target->getPosition() + engine::Vec2(target->getContentSize().width * 0.5f, target->getContentSize().height * 0.5f);
    touchBegin(aim);
    for (int frame = 0; frame < 240 && layerSize(LayerEnemyBullet) == 0; ++frame) stepFrames(1);
    stepSeconds(0.3f);
    EXPECT_FALSE(TurretBulletContainer::all().empty());

    // Bars on two enemies, and one bursts.
    enemies[1]->makeDamage(enemies[1]->getEnergy() * 0.4f);
    enemies[3]->makeDamage(enemies[3]->getEnergy() * 0.7f);
    Enemy* falling = enemies[2];
    falling->makeDamage(falling->getEnergy());
    falling->showExplosion();
    EnemyContainer::remove(falling);
    stepFrames(4);

    EXPECT_GT(layerSize(LayerExplosion), 0u);
    EXPECT_GT(layerSize(LayerEnemyBullet), 0u);
    const engine::Size size = GetParam();
    EXPECT_TRUE(screenshot((screensFolder(STONEWATCH_SCREENSHOT_DIR) / screenFile("battle", size)).string()));
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleScreenshotTest,
                         ::testing::Values(engine::Size(1280, 720), engine::Size(800, 480), engine::Size(1920, 1080)));
