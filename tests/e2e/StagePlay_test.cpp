/*
 * Plays battles by sending touches as a finger would, then checks the kills, the stored progress
 * and the spells that result. The helpers turn nodes and spell buttons into touch points;
 * playFor() holds one finger down over many frames, while tap() is a whole press, drag and
 * release. One test plays the first stage to its end, the other casts three spells in stage 3 and
 * looks at them while they last.
 */
#include <gtest/gtest.h>

#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "battle/GameScene.h"
#include "battle/LevelLoader.h"
#include "engine/runtime/Director.h"
#include "db/DBManager.h"
#include "magic/MagicManager.h"
#include "magic/MagicEnergySprite.h"
#include "magic/MagicMenuItem.h"
#include "magic/MagicShield.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "shell/GlobalUtility.h"
#include "support/BattleFixture.h"

namespace {

class StagePlayTest : public BattleTest {
protected:
    // Takes the position as the node's corner, not its middle: a node at (100, 40) of size 20 by
    // 30 gives (110, 55).
    static engine::Vec2 centreOf(const engine::Node* node)
    {
        return node->getPosition() + engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
    }

    /// The first enemy in sight that a finger can reach without landing on the pause button
    /// in the top-right corner or on the spell buttons in the bottom-right one; null for none.
    static Enemy* firstVisibleEnemy()
    {
        // Only x is compared, so the whole strip along the right edge is left out, at every
        // height.
        const float clearOfButtons = GlobalUtility::screenWidth() - GlobalUtility::applyDimension(60);
        for (const auto& enemy : EnemyContainer::all()) {
            if (enemy && centreOf(enemy).x < clearOfButtons) return enemy;
        }
        return nullptr;
    }

    static engine::Vec2 buttonCentre(MagicButtonId id)
    {
        const engine::Rect r = MagicManager::getMagicMenuItem(MagicManager::magicById(id))->rect();
        return {r.midX(), r.midY()};
    }

    // Where the finger lands and where it lifts may differ: a spell is dragged from its button to
    // its target, and equal points make a plain press. The frame at the end lets the game act on
    // it.
    void tap(engine::Vec2 from, engine::Vec2 to)
    {
        touchBegin(from);
        touchMove(to);
        touchEnd(to);
        stepFrames(1);
    }

    /// Holds a finger on the first enemy in sight, following it, until the stage ends or
    /// `seconds` of play have passed.
    void playFor(GameScene* scene, float seconds)
    {
        bool down = false;
        // At 60 frames to the second, 240 seconds allow at most 14400 frames; the loop ends sooner
        // when the status is no longer playing.
        for (int frame = 0; frame < int(seconds * 60) && scene->getGameStatus() == GameStatusPlaying; ++frame) {
            if (Enemy* enemy = firstVisibleEnemy()) {
                const engine::Vec2 aim = centreOf(enemy);
                if (down) {
                    touchMove(aim);
                } else {
                    touchBegin(aim);
                    down = true;
                }
            } else if (down) {
                // With nobody in sight the finger lifts, so the next enemy is met with a new
                // touchBegin rather than a move.
                touchEnd({0, 0});
                down = false;
            }
            stepFrames(1);
        }
        // The stage can end with the finger still down; lifting it leaves no touch open for what
        // follows.
        if (down) touchEnd({0, 0});
    }
};

} // namespace

TEST_F(StagePlayTest, TouchesWinTheFirstStageAndShowTheLevelComplete)
{
    engine::Director::instance().setDrawingEnabled(false); // logic only: nothing is looked at
    GameScene* scene = startBattle();
    ASSERT_EQ(scene->getStage(), 1);
    // Read before play, since the win is checked as this amount plus the stage's score.
    const int coins = DBManager::fetchStatus()->getCoins();
    playFor(scene, 240);
    ASSERT_EQ(scene->getKills(), LevelLoader::totalEnemies()) << "after " << engine::Director::instance().frameCount() << " frames";
    ASSERT_EQ(scene->getGameStatus(), GameStatusWon);
    engine::Director::instance().setDrawingEnabled(true);
    // Nothing was drawn during play, so one frame is drawn before the picture is taken.
    stepFrames(1);
    EXPECT_TRUE(screenshot(STONEWATCH_SCREENSHOT_DIR "/stage-won.png"));
    ASSERT_FALSE(MenuContainer::isEmpty());
    EXPECT_EQ(MenuContainer::ids().back(), unsigned(MenuComplete));
    EXPECT_EQ(DBManager::fetchStatus()->getLevel(), 2);
    EXPECT_EQ(DBManager::fetchStatus()->getCoins(), coins + scene->getLevelScore());
    EXPECT_GT(scene->getLevelScore(), 0);
}

TEST_F(StagePlayTest, MidStageScreenshotShowsTheSpellsAtWork)
{
    setStoredStage(3);
    for (DBSkillId id : {SkillStrikeDelay, SkillStopDelay, SkillShieldDelay}) {
        setSkillValue(id, DBManager::fetchSkillById(id)->getLimitValue());
    }
    // These values are stored before startBattle(), so that the battle begins with them.
    setSkillValue(SkillMagicEnergy, 180);
    setSkillValue(SkillStopTime, 5);
    startBattle();
    stepSeconds(6); // the first group walks in; every button's first sweep ends

    Enemy* target = firstVisibleEnemy();
    ASSERT_NE(target, nullptr);
    tap(buttonCentre(MagicButtonStop), centreOf(target));
    tap(buttonCentre(MagicButtonShield), buttonCentre(MagicButtonShield));
    tap(buttonCentre(MagicButtonStrike), {GlobalUtility::screenWidth() * 0.6f, GlobalUtility::screenHeight() * 0.7f});
    // The checks below look for effects still in progress, so only a short time may pass after the
    // casts.
    stepSeconds(0.4f);

    EXPECT_TRUE(target->isFrozen());
    EXPECT_TRUE(static_cast<MagicShield*>(MagicManager::magicById(MagicButtonShield))->getInAction());
    EXPECT_TRUE(MagicManager::getMagicMenuItem(MagicManager::magicById(MagicButtonStrike))->getEnergySprite()->getInProgress());
    EXPECT_TRUE(screenshot(STONEWATCH_SCREENSHOT_DIR "/mid-stage.png"));
}
