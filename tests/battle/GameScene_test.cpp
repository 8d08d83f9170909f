/*
 * Drives a battle through its scene's public calls, touches and the back key, and checks status,
 * coins, stored progress and open panels. Most tests store a stage and coin count first, because
 * the battle picks them up when it starts or replays, and then start it without a live enemy wave.
 * Kills are reported straight through updateStatistics, so a win needs no shooting. Time matters
 * at the end of a stage: the win comes a second after the last kill, while a fallen wall loses at
 * once.
 */
#include <algorithm>
#include <cmath>

#include "Battlefield.h"

#include "battle/Enemy.h"
#include "battle/LevelLoader.h"
#include "battle/Turret.h"
#include "engine/scene/Sprite.h"
#include "battle/Wall.h"
#include "db/ProgressLimits.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/HostBridge.h"
#include "upgrade/SkillsScene.h"

namespace {

// One kill to report: the stage it happens in, the enemy's coins, and the score expected from it.
struct CoinsCase {
    int stage;
    int coins;
    int added;
};

} // namespace

class KillCoinsTest : public BattlefieldTest, public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(KillCoinsTest, AddsCoinsAndStageDividedByCoins)
{
    const CoinsCase c = GetParam();
    storeStatus(c.stage, 0);
    GameScene* battle = startEmptyBattle();
    battle->updateStatistics(c.coins);
    EXPECT_EQ(battle->getKills(), 1);
    EXPECT_EQ(battle->getLevelScore(), c.added);
}

// A kill pays its coins plus the stage divided by them, rounded down: stage 7 with 3 coins gives 3
// + 2 = 5, and with 1 coin 1 + 7 = 8. Stage 2 with 5 coins adds nothing extra. Zero coins must pay
// 0 and not divide by zero.
INSTANTIATE_TEST_SUITE_P(Table, KillCoinsTest,
                         ::testing::Values(CoinsCase{7, 3, 5}, CoinsCase{7, 1, 8}, CoinsCase{1, 3, 3},
                                           CoinsCase{7, 0, 0}, CoinsCase{2, 5, 5}));

TEST_F(BattlefieldTest, StageStartsWithItsLayersInOrder)
{
    storeStatus(3, 10);
    GameScene* battle = startEmptyBattle();
    EXPECT_EQ(battle->getGameStatus(), GameStatusPlaying);
    EXPECT_EQ(battle->getStage(), 3);
    // The tag doubles as the z-order, so the order of the enum's values is also the drawing order.
    // Inserting or moving a value changes what covers what.
    for (int tag = LayerBackground; tag <= LayerMenu; ++tag) {
        engine::Node* layer = battle->getLayer(tag);
        ASSERT_NE(layer, nullptr) << tag;
        EXPECT_EQ(layer->getZOrder(), tag);
    }
    engine::Node* enemies = battle->getLayer(LayerEnemy);
    for (int subTag = EnemyLayerShadow; subTag <= EnemyLayerBar; ++subTag)
        EXPECT_EQ(enemies->getChildByTag(subTag)->getZOrder(), subTag);
    EXPECT_EQ(battle->getEnergyBarHeight(), 10);
    EXPECT_EQ(battle->getEnergyBarY(), 5);

    const engine::Rect area = battle->getBattleArea();
    Wall* wall = battle->getWall();
    // The field begins at the wall's right edge and runs to the right edge of the 480 by 320
    // screen.
    EXPECT_FLOAT_EQ(area.origin.x, wall->getPosition().x + wall->getContentSize().width);
    EXPECT_FLOAT_EQ(area.size.width, 480 - area.origin.x);
    // Between the bottom band (bars, spell buttons) and the pause button, 3 points clear of each.
    float bottomBand = 0;
    // A box belongs to the bottom band when its top lies under 160, half the screen's height; this
    // leaves out the HUD at the top.
    for (const engine::Rect& box : battle->hudBoxes()) {
        if (box.maxY() < 160) bottomBand = std::max(bottomBand, box.maxY());
    }
    // Rounded up to a whole point after the gap is added: a band ending at 40.2 would put the
    // field's bottom at 44.
    EXPECT_FLOAT_EQ(area.origin.y, std::ceil(bottomBand + 3));
    EXPECT_FLOAT_EQ(area.origin.y + area.size.height, 320 - 45 - 3);
}

// The win is delayed but the score submission is not, so the two are checked at different moments:
// the count right after the loop, the status at 0.9 and again at 1.1 seconds.
TEST_F(BattlefieldTest, LastKillWinsOneSecondLaterAndSavesTheNextStage)
{
    storeStatus(5, 100);
    int submitted = 0;
    // Stands in for the host's own method and counts the calls. The lambda holds a reference to
    // the local counter, so it must not be called once this test has returned.
    engine::HostBridge::registerMethod("com/vantorel/utils/ScoreUtility", "submitScore", "()V", [&submitted] {
        ++submitted;
        return engine::HostValue();
    });
    GameScene* battle = startEmptyBattle();
    // Reporting as many kills as the stage has enemies is what ends it. At stage 5 with 2 coins,
    // each kill pays 2 + 2 = 4.
    for (int i = 0; i < LevelLoader::totalEnemies(); ++i) battle->updateStatistics(2);
    EXPECT_EQ(submitted, 1); // at once, at the last kill
    const int earned = battle->getLevelScore();
    stepSeconds(0.9f);
    EXPECT_EQ(battle->getGameStatus(), GameStatusPlaying);
    stepSeconds(0.2f);
    EXPECT_EQ(battle->getGameStatus(), GameStatusWon);
    EXPECT_EQ(storedStage(), 6);
    EXPECT_EQ(storedCoins(), 100 + earned);
    EXPECT_EQ(battle->getTotalScore(), 100 + earned);
    EXPECT_EQ(MenuContainer::ids(), std::vector<unsigned>{MenuComplete});
}

// A whole stage played at the top: the stage's pay would pass the coin cap and the next stage
// the stage cap. Both saturate; nothing wraps (the sanitized build stops on any overflow).
TEST_F(BattlefieldTest, AStageWonAtTheTopKeepsCoinsAndStageAtTheirCaps)
{
    using namespace ProgressLimits;
    // Only 50 coins of room are left, so adding the stage's pay must stop at the cap.
    storeStatus(kMaxStage, kMaxCoins - 50);
    GameScene* battle = startBattle();
    const int enemies = LevelLoader::totalEnemies();
    ASSERT_GT(enemies, 0);
    for (int i = 0; i < enemies; ++i) battle->updateStatistics(7);
    EXPECT_EQ(battle->getLevelScore(), kMaxCoins);  // stage / coins per kill, capped
    stepSeconds(1.1f);
    ASSERT_EQ(battle->getGameStatus(), GameStatusWon);
    EXPECT_EQ(battle->getTotalScore(), kMaxCoins);
    EXPECT_EQ(storedCoins(), kMaxCoins);
    EXPECT_EQ(storedStage(), kMaxStage);
}

// The 12 coins are set directly, so the sum is plain: 30 stored + 12 earned = 42. The stage stays
// at 4, to be played again.
TEST_F(BattlefieldTest, LostStageKeepsTheStageAndAddsItsCoins)
{
    storeStatus(4, 30);
    GameScene* battle = startEmptyBattle();
    battle->setLevelScore(12);
    battle->gameComplete(GameStatusLost);
    EXPECT_EQ(storedStage(), 4);
    EXPECT_EQ(storedCoins(), 42);
    EXPECT_EQ(battle->getTotalScore(), 42);
}

TEST_F(BattlefieldTest, LifeIsTheWallEnergyLeftInPercent)
{
    setSkillValue(SkillWall, 300);
    GameScene* battle = startEmptyBattle();
    // With 300 energy, a hit of 45 leaves 255, or 85 percent. A hit of 299.5 leaves half a point,
    // about 0.17 percent, which is cut to 0 although the wall still stands.
    for (const auto& [hit, life] : {std::pair{45.f, 85}, std::pair{299.5f, 0}}) {
        // Starts each row with a full wall and a running stage; otherwise the second hit would add
        // to the first in a battle already over.
        battle->replay();
        battle->getWall()->makeDamage(hit);
        battle->gameComplete(GameStatusLost);
        EXPECT_EQ(battle->getLife(), life) << hit;
    }
}

// The wall falls half a second after the last kill, inside the second before the win is declared.
// The loss must cancel that pending win.
TEST_F(BattlefieldTest, WallFallingBeforeTheWinLosesTheStageOnce)
{
    storeStatus(2, 50);
    GameScene* battle = startEmptyBattle();
    for (int i = 0; i < LevelLoader::totalEnemies(); ++i) battle->updateStatistics(3);
    const int earned = battle->getLevelScore();
    stepSeconds(0.5f);
    Wall* wall = battle->getWall();
    wall->makeDamage(wall->getEnergyLeft());
    EXPECT_EQ(battle->getGameStatus(), GameStatusLost);
    // Runs well past the moment the win was due. A win slipping through would change the status,
    // store stage 3, pay the coins again or open the other panel.
    stepSeconds(2);
    EXPECT_EQ(battle->getGameStatus(), GameStatusLost);
    EXPECT_EQ(storedStage(), 2);
    EXPECT_EQ(storedCoins(), 50 + earned);
    EXPECT_EQ(MenuContainer::ids(), std::vector<unsigned>{MenuGameOver});
}

// The same key has three effects: it opens the pause panel, closes it, and once the stage is over
// leaves for the skills. Pausing must also release the turret, whose finger is still down here.
TEST_F(BattlefieldTest, BackKeyPausesResumesAndLeavesAfterTheEnd)
{
    GameScene* battle = startEmptyBattle();
    touchBegin({300, 160});
    ASSERT_TRUE(battle->getTurret()->getIsInAction());
    pressBack();
    EXPECT_EQ(MenuContainer::ids(), std::vector<unsigned>{MenuPause});
    EXPECT_FALSE(battle->getTurret()->getIsInAction());
    EXPECT_FALSE(battle->getActive());
    pressBack();
    EXPECT_TRUE(MenuContainer::isEmpty());
    EXPECT_TRUE(battle->getActive());

    battle->gameComplete(GameStatusLost);
    pressBack(); // no panel is up yet: nothing to close
    EXPECT_TRUE(MenuContainer::isEmpty());
    // The new scene is looked up only after a frame has run, which gives the director the chance
    // to switch.
    stepFrames(1);
    engine::Scene* running = engine::Director::instance().getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<SkillsScene*>(running->getChildren().front().get()), nullptr);
}

// The point lies in the top right corner, on the button. The press must not reach the turret, and
// the panel is checked after the release.
TEST_F(BattlefieldTest, TouchOnThePauseButtonDoesNotFire)
{
    GameScene* battle = startEmptyBattle();
    touchBegin({478, 318});
    EXPECT_FALSE(battle->getTurret()->getIsInAction());
    touchEnd({478, 318});
    EXPECT_EQ(MenuContainer::ids(), std::vector<unsigned>{MenuPause});
}

TEST_F(BattlefieldTest, SecondFingerDoesNotReachTheTurret)
{
    GameScene* battle = startEmptyBattle();
    touchBegin({300, 160}, 0);
    const float rotation = battle->getTurret()->getSprite()->getRotation();
    // This point is far above the first, so a turret that followed the second finger would turn
    // and fail the exact comparison.
    touchBegin({300, 300}, 1);
    EXPECT_EQ(battle->getTurret()->getSprite()->getRotation(), rotation);
}

TEST_F(BattlefieldTest, ReplayAfterALossStartsAFreshStage)
{
    storeStatus(3, 0);
    GameScene* battle = startEmptyBattle();
    battle->updateStatistics(4);
    battle->getWall()->makeDamage(battle->getWall()->getEnergyLeft());
    // Stored after the loss so that the loss cannot overwrite it, and different from stage 3 so
    // that the check below proves replay reads the stored stage again.
    storeStatus(7, 0);
    battle->replay();
    EXPECT_EQ(battle->getGameStatus(), GameStatusPlaying);
    EXPECT_EQ(battle->getStage(), 7);
    EXPECT_EQ(battle->getKills(), 0);
    EXPECT_EQ(battle->getLevelScore(), 0);
    EXPECT_EQ(battle->getTotalScore(), 0);
    EXPECT_EQ(battle->getWall()->getEnergyLeft(), battle->getWall()->getEnergy());
    EXPECT_TRUE(MenuContainer::isEmpty());
}

TEST_F(BattlefieldTest, TopBandShowsTheStageAndTheCoinsEarnedSoFar)
{
    storeStatus(7, 500);
    GameScene* battle = startEmptyBattle();
    BattleHud* hud = battle->getHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getStageLabel()->getString(), "Stage 7");
    EXPECT_EQ(hud->getCoinsLabel()->getString(), "0") << "this stage's coins, not the stored ones";
    battle->updateStatistics(3);
    // Stage 7 with 3 coins: 3 + 7 / 3 = 5.
    EXPECT_EQ(hud->getCoinsLabel()->getString(), "5");
    const engine::Rect field = battle->getBattleArea();
    EXPECT_GE(hud->getStageLabel()->visibleWorldBox().minY(), field.maxY()) << "above the free field";
}
