// The settings panel over the title and the pause panel; the preferences across restarts.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "battle/BattleHud.h"
#include "battle/FirstBattleHints.h"
#include "battle/GameScene.h"
#include "battle/LayerTag.h"
#include "battle/SpeedButton.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/UserDefault.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/MenuManager.h"
#include "menus/SettingsPanel.h"
#include "shell/FontUtility.h"
#include "shell/GameSpeed.h"
#include "shell/Language.h"
#include "shell/LocalizedString.h"
#include "shell/SettingsManager.h"

namespace {

using engine::Key;

// The item's rect is in its parent's coordinates, so the parent converts the middle to the world
// point a touch needs.
engine::Vec2 centreOf(const engine::MenuItem* item)
{
    const engine::Rect box = item->rect();
    return item->getParent()->convertToWorldSpace({box.midX(), box.midY()});
}

// Reads the bytes as they are, without translating line ends, so contents can be compared exactly.
// A file that cannot be opened gives an empty string.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Settings are changed by tapping the panel's own buttons, and then read back from the settings,
// the audio and the screen. Since a setting acts on objects shared by the whole program, TearDown
// puts them back.
class SettingsTest : public ControlsTest {
protected:
    void TearDown() override
    {
        // Closes a panel left open by a test that stopped early. Volumes, window mode and language
        // live in shared objects that outlast the test, so they are undone before the base class
        // takes the battle and the settings down.
        if (SettingsPanel* panel = SettingsPanel::current()) panel->close();
        engine::Director& director = engine::Director::instance();
        if (director.isFullscreen()) director.setFullscreen(false);
        engine::Audio::instance().setMusicVolume(1);
        engine::Audio::instance().setEffectsVolume(1);
        Language::reset();
        resetLocalizedStrings();
        ControlsTest::TearDown();
    }

    std::string preferencesFile() const { return (dataDir() / "preferences.xml").string(); }

    void tap(engine::Vec2 point)
    {
        // Down and up at the same point with no frame between them make a tap; the two frames
        // after it let the panel react.
        touchBegin(point, 7);
        touchEnd(point, 7);
        play(2);
    }
    void tapValue(SettingsPanel::Row row)
    {
        // The button is looked up for every tap, because a change of value may replace it with a
        // new one and leave an older pointer stale.
        engine::MenuItemSprite* item = SettingsPanel::current()->valueButton(row);
        ASSERT_NE(item, nullptr);
        tap(centreOf(item));
    }
    /// What a new start of the program does with the preferences.
    void restart()
    {
        // The order matters: the settings shut down first, then the store is emptied and pointed
        // at the file, and only then are the settings read. Without the emptying, values still in
        // memory could pass for saved ones.
        SettingsManager::shutdown();
        engine::UserDefault::instance().clear();
        engine::UserDefault::instance().setFilePath(preferencesFile());
        SettingsManager::initialize();
    }

    void openFromTheTitle()
    {
        engine::Director::instance().runWithScene(MainMenuScene::scene());
        play(2);
        // Two frames let the title become the running scene, whose first child is the screen
        // itself. Its settings button is found by tag and tapped like a player would do it. A
        // failed assertion leaves only this helper.
        auto* title = dynamic_cast<MainMenuScene*>(engine::Director::instance().getRunningScene()->getChildren().front().get());
        ASSERT_NE(title, nullptr);
        auto* settings = dynamic_cast<engine::MenuItem*>(title->getSettingsMenu()->getChildByTag(3));
        ASSERT_NE(settings, nullptr);
        tap(centreOf(settings));
        ASSERT_NE(SettingsPanel::current(), nullptr);
    }
};

TEST_F(SettingsTest, EverySettingChangesAtOnceAndSurvivesARestart)
{
    openFromTheTitle();
    tapValue(SettingsPanel::RowMusic); // a step down
    // From the default of 100 one step takes off 10, and the audio gets the percentage as a
    // fraction, 0.9.
    EXPECT_EQ(SettingsManager::numberById(PrefMusicVolume), 90);
    EXPECT_NEAR(engine::Audio::instance().musicVolume(), 0.9f, 1e-4f);
    // A tap a quarter along the effects strip.
    const engine::Rect strip = SettingsPanel::current()->stripBox(1);
    // Unlike the button, the strip sets the value from the place tapped: a quarter of its width
    // from the left edge is 25.
    tap({strip.minX() + strip.size.width * 0.25f, strip.midY()});
    EXPECT_EQ(SettingsManager::numberById(PrefEffectsVolume), 25);
    EXPECT_NEAR(engine::Audio::instance().effectsVolume(), 0.25f, 1e-4f);
    tapValue(SettingsPanel::RowFullscreen);
    EXPECT_TRUE(SettingsManager::prefsOrDefault(PrefFullscreen));
    tapValue(SettingsPanel::RowSpeed);
    EXPECT_EQ(GameSpeed::current(), 2);
    tapValue(SettingsPanel::RowFeedback);
    EXPECT_FALSE(SettingsManager::prefsOrDefault(PrefHitFeedback));
    tapValue(SettingsPanel::RowContrast);
    EXPECT_TRUE(SettingsManager::prefsOrDefault(PrefHighContrast));
    tapValue(SettingsPanel::RowLanguage);
    const std::string language = Language::current();
    // The test notes whichever language follows English instead of naming one, so the order of the
    // languages can change.
    EXPECT_NE(language, "en");

    restart();
    EXPECT_EQ(SettingsManager::numberById(PrefMusicVolume), 90);
    EXPECT_EQ(SettingsManager::numberById(PrefEffectsVolume), 25);
    EXPECT_TRUE(SettingsManager::prefsOrDefault(PrefFullscreen));
    EXPECT_EQ(GameSpeed::current(), 2);
    EXPECT_FALSE(SettingsManager::prefsOrDefault(PrefHitFeedback));
    EXPECT_TRUE(SettingsManager::prefsOrDefault(PrefHighContrast));
    // Read from the store, since restart() does not touch Language and its current value could be
    // left from before.
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey(Language::kPreferenceKey), language);
}

TEST_F(SettingsTest, TheBackKeyClosesThePanelAndTheTitleStays)
{
    openFromTheTitle();
    engine::Director::instance().queueBackKey();
    // A single back key must be used up by the panel. If it also reached the title below, the
    // director would be ending.
    play(2);
    EXPECT_EQ(SettingsPanel::current(), nullptr);
    EXPECT_FALSE(engine::Director::instance().isEnding()) << "the title's back key ends the game; the panel's closes it";
    EXPECT_NE(dynamic_cast<MainMenuScene*>(engine::Director::instance().getRunningScene()->getChildren().front().get()), nullptr);
}

// Looks at the direct children of the menu layer only and gives null if none is a speed button, so
// callers check the result.
SpeedButton* speedButtonOf(GameScene* battle)
{
    for (const auto& child : battle->getLayer(LayerMenu)->getChildren())
        if (auto* button = dynamic_cast<SpeedButton*>(child.get())) return button;
    return nullptr;
}

TEST_F(SettingsTest, ThePausePanelOpensItAndKeysReachItsButtons)
{
    GameScene* battle = startBattle();
    press(Key::Space);
    ASSERT_FALSE(MenuContainer::isEmpty());
    // The pause panel's settings button sits above its row.
    press(Key::Enter);
    press(Key::Up);
    press(Key::Enter);
    ASSERT_NE(SettingsPanel::current(), nullptr);
    // The focus now moves among the panel's buttons only: down to the speed row and press.
    press(Key::Enter); // shows the focus on the first button
    // Each round asks for the row's button again and compares it with the focused one. Eight
    // presses are the limit, so a focus that never gets there ends in the failed assertion below
    // and not in an endless loop.
    for (int i = 0; i < 8 && m_controls->focus().focused() != SettingsPanel::current()->valueButton(SettingsPanel::RowSpeed); ++i)
        press(Key::Down);
    ASSERT_EQ(m_controls->focus().focused(), SettingsPanel::current()->valueButton(SettingsPanel::RowSpeed));
    const int speed = GameSpeed::current();
    press(Key::Enter);
    // The speed counts up from 1 and wraps: 1 becomes 2, and at the fastest the remainder is 0,
    // which gives 1 again.
    EXPECT_EQ(GameSpeed::current(), speed % GameSpeed::kFastest + 1);
    EXPECT_TRUE(m_controls->focus().isShown()) << "the focus stays on the button made anew";
    engine::Director::instance().queueBackKey();
    play(2);
    EXPECT_EQ(SettingsPanel::current(), nullptr);
    EXPECT_FALSE(MenuContainer::isEmpty()) << "back on the pause panel";
    SpeedButton* speedButton = speedButtonOf(battle);
    ASSERT_NE(speedButton, nullptr);
    EXPECT_EQ(speedButton->getLabel()->getString(), std::to_string(GameSpeed::current()) + "x")
        << "the battle's button follows the settings";
}

// Walks the tree depth first and adds to the given list, a node's own text before its children's.
// Visibility is not looked at, so labels of hidden nodes are collected too. The node must not be
// null.
void collectTexts(const engine::Node* node, std::vector<std::string>* texts)
{
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) texts->push_back(label->getString());
    for (const auto& child : node->getChildren()) collectTexts(child, texts);
}

// Compares whole labels: a text that is only part of a label does not count.
bool showsText(const engine::Node* node, const std::string& text)
{
    std::vector<std::string> texts;
    collectTexts(node, &texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A language chosen over the pause panel reaches, once the settings close, the panels and the
// battle's own words at once; the battle under them still stands until the pause panel goes.
TEST_F(SettingsTest, ALanguageChosenInABattleReachesItsPanelsAndWordsAtOnce)
{
    GameScene* battle = startBattle();
    ASSERT_NE(battle->getHints(), nullptr) << "the first battle, with its hint";
    play(1);
    // Kept from before the change, because the same key gives the new language's word afterwards.
    const std::string englishPause = localizedString("menu.paused");
    press(Key::Space);
    press(Key::Enter);
    press(Key::Up);
    press(Key::Enter);
    ASSERT_NE(SettingsPanel::current(), nullptr);
    // Steps through the languages one tap at a time and stops at German; the limit of eight taps
    // keeps a missing language from looping forever.
    for (int i = 0; i < 8 && Language::current() != "de"; ++i) tapValue(SettingsPanel::RowLanguage);
    ASSERT_EQ(Language::current(), "de");
    engine::Director::instance().queueBackKey();
    play(2);
    ASSERT_EQ(SettingsPanel::current(), nullptr);

    MenuScene* pause = MenuManager::instance()->menuById(MenuPause);
    ASSERT_NE(pause->getParent(), nullptr) << "the pause panel is still on screen";
    EXPECT_TRUE(showsText(pause, localizedString("menu.paused")));
    // The old word must be gone as well, which would catch a new label added on top of the old
    // one.
    EXPECT_FALSE(showsText(pause, englishPause));
    EXPECT_TRUE(showsText(MenuManager::instance()->menuById(MenuComplete), localizedString("menu.level.complete")));
    engine::Label* stage = battle->getHud()->getStageLabel();
    EXPECT_EQ(stage->getString(), FontUtility::format(localizedString("field.stage"), {"1"}));
    // The stage label's right edge is its x plus its width, so a longer word must push the coins
    // further right.
    EXPECT_GT(battle->getHud()->getCoinsLabel()->getPosition().x, stage->getPosition().x + stage->getContentSize().width)
        << "the coins move along with the stage's word";
    engine::Label* hint = battle->getHints()->getLabel();
    EXPECT_EQ(hint->getString(), localizedString("hint.fire"));
    EXPECT_FALSE(hint->getParent()->isVisible()) << "no hint under a panel";
    EXPECT_FALSE(battle->getActive());

    // The first back key closed the settings, this one closes the pause panel. Only then does the
    // battle run again and its hint come back.
    engine::Director::instance().queueBackKey();
    play(2);
    EXPECT_TRUE(MenuContainer::isEmpty());
    EXPECT_TRUE(battle->getActive());
    EXPECT_TRUE(hint->getParent()->isVisible());
}

TEST_F(SettingsTest, ADamagedPreferencesFileGivesTheDefaultsAndStaysUntilASettingChanges)
{
    // The last line has no value. The volume line before it is well formed, yet 40 must not be
    // taken over: one bad line makes the whole file count as damaged.
    const std::string damaged = "stonewatch-preferences 1\nmusic.volume=40\nsound\n";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // restart() reads it.
    std::ofstream(preferencesFile(), std::ios::binary) << damaged;
    testing::internal::CaptureStderr();
    restart();
    const std::string messages = testing::internal::GetCapturedStderr();
    // One line end means one message, however many settings fall back to their defaults.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_NE(messages.find("damaged"), std::string::npos);
    EXPECT_EQ(SettingsManager::numberById(PrefMusicVolume), 100);
    EXPECT_TRUE(SettingsManager::prefsById(PrefSound));
    // Reading must leave the damaged file as it is, byte for byte.
    EXPECT_EQ(fileText(preferencesFile()), damaged);

    // Changing a setting writes a good file in place of the damaged one, so the next start finds
    // 70, and the sound still at its default.
    SettingsManager::setNumberById(PrefMusicVolume, 70);
    restart();
    EXPECT_EQ(SettingsManager::numberById(PrefMusicVolume), 70);
    EXPECT_TRUE(SettingsManager::prefsById(PrefSound));
}

} // namespace
