/*
 * Exercises the two bottom bars, which line up a sound toggle, the share links and, on the title's
 * bar, a leaderboard button in one menu. What a bar shows depends on shared state: the stored
 * sound preference and the methods registered with the host bridge. The tests therefore set that
 * state first and create the bar afterwards. Taps then go through the running scene, and the
 * results are read back from the preference, the audio engine or a record kept by the registered
 * methods.
 */
#include <string>

#include "MenuTest.h"
#include "PanelLayout.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/services/Audio.h"
#include "engine/services/HostBridge.h"
#include "menus/BottomGameMenu.h"
#include "menus/BottomSceneMenu.h"
#include "menus/MenuId.h"
#include "menus/MenuItemToggle.h"
#include "menus/MenuManager.h"
#include "shell/SettingsManager.h"
#include "shell/SoundId.h"
#include "shell/SoundManager.h"

namespace {

bool musicPlaying() { return engine::Audio::instance().isBackgroundMusicPlaying(); }

struct SoundCase {
    // Sound on goes with tile 0 and sound off with tile 1, so a row with stored false starts at
    // tile 1 and ends at 0.
    bool stored;
    unsigned tileBefore;
    unsigned tileAfter;
};

class SoundToggleTest : public MenuTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundToggleTest, TheToggleShowsAndFlipsTheStoredPreference)
{
    const SoundCase& row = GetParam();
    // Stored before the music is asked for and the bar created, since both are expected to follow
    // it: with false, no music plays and the toggle opens on tile 1.
    SettingsManager::setPrefsById(PrefSound, row.stored);
    SoundManager::playMusic(SoundMusicMenu);
    engine::Layer* layer = engine::Layer::create();
    engine::Ref<BottomSceneMenu> bar = BottomSceneMenu::create(layer);
    runLayer(layer);

    MenuItemToggle* toggle = bar->getSoundMenuItem();
    EXPECT_EQ(toggle->getSelectedIndex(), row.tileBefore);
    EXPECT_EQ(musicPlaying(), row.stored);

    // One tap has to flip the preference, the tile and the music together. In the stored-false row
    // the music was requested while sound was off, so it has to start as a result of the tap.
    tap(toggle);
    EXPECT_EQ(SettingsManager::prefsById(PrefSound), !row.stored);
    EXPECT_EQ(toggle->getSelectedIndex(), row.tileAfter);
    EXPECT_EQ(musicPlaying(), !row.stored);
}

INSTANTIATE_TEST_SUITE_P(StoredSound, SoundToggleTest,
                         ::testing::Values(SoundCase{false, 1, 0}, SoundCase{true, 0, 1}));

TEST_F(MenuTest, ThePanelsBarFollowsSoundChangedElsewhere)
{
    runBattle();
    // The same toggle is kept across both shows, so the test sees the existing bar change its tile
    // and not a newly built one.
    MenuItemToggle* toggle = MenuManager::bottomMenu()->getSoundMenuItem();
    MenuManager::showMenu(MenuPause);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    MenuManager::hideMenu();

    // As the title screen's own bar would.
    SettingsManager::setPrefsById(PrefSound, false);
    MenuManager::showMenu(MenuPause);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

constexpr const char* kLinks = "com/vantorel/utils/URLUtility";
constexpr const char* kScores = "com/vantorel/utils/ScoreUtility";

// Offers the two share links; each records its name when opened.
void offerShareLinks(std::string& opened)
{
    for (const char* name : {"facebook", "twitter"}) {
        // The method outlives this function and writes through the reference, so the caller's
        // string must exist for as long as the links can be opened. The name is a pointer to a
        // literal and stays valid after the loop.
        engine::HostBridge::registerMethod(kLinks, name, "()V", [&opened, name] {
            opened += std::string(name) + ";";
            return engine::HostValue{};
        });
    }
}

TEST_F(MenuTest, TheShareLinksTheHostOffersStandInARowAndAskTheHost)
{
    engine::Layer* bare = engine::Layer::create();
    engine::Ref<BottomSceneMenu> without = BottomSceneMenu::create(bare);
    EXPECT_EQ(without->getSoundMenuItem()->getParent()->getChildrenCount(), 1u); // the toggle alone

    std::string opened;
    offerShareLinks(opened);
    engine::Layer* layer = engine::Layer::create();
    engine::Ref<BottomSceneMenu> bar = BottomSceneMenu::create(layer);
    runLayer(layer);
    engine::Menu* menu = dynamic_cast<engine::Menu*>(bar->getSoundMenuItem()->getParent());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 3u); // the toggle, then the two links
    // Child 1 is the facebook link and child 2 the twitter link; the strict comparison asks for a
    // gap between them.
    EXPECT_GT(itemRect(menu->getChildren()[2]).minX(), itemRect(menu->getChildren()[1]).maxX());
    tap(menu->getChildren()[1]);
    tap(menu->getChildren()[2]);
    EXPECT_EQ(opened, "facebook;twitter;");
}

TEST_F(MenuTest, TheTitleBarHasALeaderboardOnlyWhenTheHostOffersOne)
{
    std::string opened;
    offerShareLinks(opened);
    engine::Layer* layer = engine::Layer::create();
    engine::Ref<BottomGameMenu> without = BottomGameMenu::create(layer);
    // Toggle and two links make three; the leaderboard's methods are not registered yet.
    EXPECT_EQ(without->getSoundMenuItem()->getParent()->getChildrenCount(), 3u);

    int shown = 0;
    // The signature is in JNI form: no arguments, boolean result. Answering true here is what lets
    // the next bar have a fourth item.
    engine::HostBridge::registerMethod(kScores, "isLeaderboardAvailable", "()Z",
                                       [] { return engine::HostValue{true}; });
    engine::HostBridge::registerMethod(kScores, "showLeaderboard", "()V", [&shown] {
        ++shown;
        return engine::HostValue{};
    });
    engine::Layer* titleLayer = engine::Layer::create();
    engine::Ref<BottomGameMenu> with = BottomGameMenu::create(titleLayer);
    runLayer(titleLayer);
    engine::Node* menu = with->getSoundMenuItem()->getParent();
    ASSERT_EQ(menu->getChildrenCount(), 4u);
    engine::Node* shareTwo = menu->getChildren()[2];
    engine::Node* leaderboard = menu->getChildren()[3];
    EXPECT_GT(itemRect(leaderboard).minX(), itemRect(shareTwo).maxX());
    EXPECT_FLOAT_EQ(itemRect(leaderboard).minY(), itemRect(shareTwo).minY());
    tap(leaderboard);
    EXPECT_EQ(shown, 1);
}

} // namespace
