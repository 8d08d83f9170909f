#include <algorithm>

#include <gtest/gtest.h>

#include "battle/BattleWorld.h"
#include "battle/Enemy.h"
#include "battle/EnemyData.h"
#include "battle/FirstBattleHints.h"
#include "battle/GameScene.h"
#include "battle/LevelLoader.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/services/UserDefault.h"
#include "magic/MagicManager.h"
#include "magic/MagicMenuItem.h"
#include "menus/MenuId.h"
#include "menus/MenuManager.h"
#include "shell/GlobalUtility.h"
#include "shell/Language.h"
#include "shell/LocalizedString.h"
#include "shell/SettingsManager.h"
#include "shell/SaveState.h"
#include "support/BattleFixture.h"
#include "support/HeldDisk.h"

namespace {

/// A battle from fresh preferences, so that it is the first battle whatever ran before.
class FreshPreferencesTest : public BattleTest {
protected:
    void TearDown() override
    {
        Language::reset();
        BattleTest::TearDown();
        SettingsManager::shutdown();
    }
};

class FirstBattleHintsTest : public FreshPreferencesTest {
protected:
    FirstBattleHints::Hint shown() const { return m_battle->getHints()->getShown(); }

    /// Steps frames until `hint` shows, at most `seconds`; false if it never does.
    bool waitFor(FirstBattleHints::Hint hint, float seconds)
    {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (shown() == hint) return true;
            stepFrames(1);
        }
        return shown() == hint;
    }

    engine::Vec2 centreOf(MagicButtonId id) const
    {
        const engine::Rect r = MagicManager::getMagicMenuItem(MagicManager::magicById(id))->rect();
        return {r.midX(), r.midY()};
    }

    GameScene* m_battle = nullptr;
};

// The first battle from a fresh data folder, played as a newcomer would: each hint comes up,
// and goes once its action is done; the battle after it teaches nothing.
TEST_F(FirstBattleHintsTest, EachHintShowsUntilItsActionIsDoneAndOnlyInTheFirstBattle)
{
    ASSERT_TRUE(SettingsManager::prefsById(PrefFirstPlay));
    m_battle = startBattle();
    ASSERT_NE(m_battle->getHints(), nullptr);
    EXPECT_FALSE(SettingsManager::prefsById(PrefFirstPlay));
    stepFrames(1);
    EXPECT_EQ(shown(), FirstBattleHints::HintFire);
    EXPECT_FALSE(m_battle->getHints()->getLabel()->getString().empty());
    engine::Node* hintPanel = m_battle->getHints()->getLabel()->getParent();
    EXPECT_TRUE(hintPanel->isVisible());
    MenuManager::showMenu(MenuPause);
    EXPECT_FALSE(hintPanel->isVisible()) << "no hint under a panel";
    MenuManager::hideMenu();
    EXPECT_TRUE(hintPanel->isVisible());

    // Holding fires: the hint goes. Sweeping steeply up and down, away from the enemies,
    // brings the focus hint after a few seconds.
    const engine::Rect field = m_battle->getBattleArea();
    const engine::Vec2 high(field.origin.x + 10, field.maxY()), low(field.origin.x + 10, field.minY());
    touchBegin(high);
    stepFrames(2);
    EXPECT_NE(shown(), FirstBattleHints::HintFire);
    for (int swing = 0; swing < 16 && shown() != FirstBattleHints::HintFocus; ++swing) {
        touchMove(swing % 2 ? high : low);
        stepSeconds(0.25f);
    }
    EXPECT_EQ(shown(), FirstBattleHints::HintFocus);

    // Staying on one enemy until it falls ends it.
    for (int frame = 0; frame < 60 * 30 && m_battle->getKills() == 0; ++frame) {
        const auto& enemies = m_battle->getWorld()->getEnemies();
        if (!enemies.empty()) {
            const Enemy* target = enemies.front();
            touchMove(target->getPosition() + engine::Vec2(target->getContentSize().width, target->getContentSize().height) * 0.5f);
        }
        stepFrames(1);
    }
    ASSERT_GT(m_battle->getKills(), 0);
    stepFrames(1);
    EXPECT_NE(shown(), FirstBattleHints::HintFocus);
    touchEnd(low);

    // A spell that is ready asks to be cast; tapping strike arms it and the hint says where to
    // press; the cast ends both.
    EXPECT_TRUE(waitFor(FirstBattleHints::HintSpell, 20));
    touchBegin(centreOf(MagicButtonStrike));
    touchEnd(centreOf(MagicButtonStrike));
    stepFrames(1);
    EXPECT_EQ(shown(), FirstBattleHints::HintArmed);
    const engine::Vec2 spot(field.midX(), field.midY());
    touchBegin(spot);
    touchEnd(spot);
    stepFrames(1);
    EXPECT_EQ(shown(), FirstBattleHints::HintNone);
    EXPECT_FALSE(waitFor(FirstBattleHints::HintSpell, 5)) << "cast once: no more spell hints";

    m_battle->replay();
    EXPECT_EQ(m_battle->getHints(), nullptr) << "a replay is a second battle";
    engine::Director::instance().popToNothing();
    EXPECT_EQ(startBattle()->getHints(), nullptr);
}

// The first battle marks the first play as done at once, so a replay teaches nothing, but the
// file is written behind it: with the disk not answering, the battle's frames go on. A new start
// reads the mark back once it has landed, which the end of a run waits for.
TEST_F(FreshPreferencesTest, TheFirstPlayIsWrittenBehindTheBattleAndReadBackAfterARestart)
{
    {
        HeldDisk disk("preferences");
        GameScene* battle = startBattle();
        ASSERT_NE(battle->getHints(), nullptr);
        EXPECT_FALSE(SettingsManager::prefsById(PrefFirstPlay));
        ASSERT_FALSE(disk.syncedOnOwnThread()) << "no frame waits for the disk";
        ASSERT_TRUE(disk.waitForHeldSync()) << "the file is written on a worker";
        stepFrames(30);
        battle->replay();
        EXPECT_EQ(battle->getHints(), nullptr);
        EXPECT_FALSE(disk.syncedOnOwnThread());
        disk.release();
    }
    const std::string file = engine::UserDefault::instance().filePath();
    SettingsManager::shutdown();
    engine::UserDefault::instance().clear();
    engine::UserDefault::instance().setFilePath(file);
    SettingsManager::initialize();
    EXPECT_FALSE(SettingsManager::prefsById(PrefFirstPlay));
    EXPECT_FALSE(SaveState::isFailing()) << SaveState::describe();
}

class HintPlaceTest : public FreshPreferencesTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    engine::Size surfaceSize() const override { return GetParam(); }
};

// The hint stands by the wall, left of where the nearest-stopping kind stands to shoot, in every
// language: it hides no enemy that has stopped.
TEST_P(HintPlaceTest, TheHintStaysLeftOfEveryStopInEveryLanguage)
{
    GameScene* battle = startBattle();
    ASSERT_NE(battle->getHints(), nullptr);
    ASSERT_EQ(battle->getHints()->getShown(), FirstBattleHints::HintFire);
    float nearest = 1;
    for (const EnemyData& kind : LevelLoader::mLevelLoader->getKinds()) nearest = std::min(nearest, kind.getDistance());
    const engine::Rect field = battle->getBattleArea();
    const float stop = field.minX() + field.size.width * nearest;
    const float padding = GlobalUtility::applyDimension(6); // the box's, around its text
    for (const Language::Entry& language : Language::available()) {
        SCOPED_TRACE(language.code);
        ASSERT_TRUE(Language::set(language.code));
        battle->getHints()->relabel();
        const engine::Label* text = battle->getHints()->getLabel();
        ASSERT_EQ(text->getString(), localizedString("hint.fire"));
        const engine::Rect box = text->boundingBox();
        EXPECT_GT(box.minX(), field.minX());
        EXPECT_LT(box.maxX() + padding, stop);
        EXPECT_GT(box.minY(), field.minY());
        EXPECT_LT(box.maxY(), field.maxY());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HintPlaceTest,
                         ::testing::Values(engine::Size(800, 480), engine::Size(1280, 720), engine::Size(1920, 1080)));

} // namespace
