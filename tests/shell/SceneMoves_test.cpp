// The moves between full-screen scenes that start-up and the title screen make, and leaving the
// window in the middle of a battle. Every press goes through the touch path a finger takes.
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "LaunchFixture.h"
#include "battle/GameScene.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/MenuManager.h"

#include "upgrade/SkillsScene.h"
#include "upgrade/TurretsScene.h"

namespace {

// Starts from a launched game with the title screen showing, on a fresh copy of the progress
// database.
class SceneMovesTest : public LaunchTest {
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        // If the launch fails, GoogleTest skips the test body, which could not work without a
        // running game.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        app.step();
    }

    /// The game layer of the running scene.
    template <typename Layer>
    Layer* running() const
    {
        // Looks at the first child of the running scene. The answer is null if there is no scene,
        // if it is empty or if the child is of another type, so the tests also use it to ask which
        // screen is showing. With engine::Node it returns the layer whatever its type.
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Layer*>(scene->getChildren().front().get());
    }

    /// Taps the title screen's start button and lets the move happen.
    void pressStart()
    {
        MainMenuScene* title = running<MainMenuScene>();
        // A failed assertion leaves this helper but not the test that called it, so the tests
        // check the running scene again afterwards.
        ASSERT_NE(title, nullptr);
        ASSERT_NE(title->getMenu(), nullptr);
        // The start button is the menu item with tag 0.
        engine::Node* start = title->getMenu()->getChildByTag(0);
        ASSERT_NE(start, nullptr);
        tap(start);
        // Two frames pass before the result is looked at, so that the press and the change of
        // scene can both take place.
        app.step();
        app.step();
    }

    static void backToTheTitle()
    {
        // This asks for the change; the caller has to step the game before the title is running.
        engine::Director::instance().replaceScene(MainMenuScene::scene());
    }

    static std::string music()
    {
        const engine::Audio& audio = engine::Audio::instance();
        // Silence reads as an empty text, so a track that is loaded but stopped does not pass for
        // one that plays.
        return audio.isBackgroundMusicPlaying() ? audio.currentMusic() : std::string();
    }
    static std::string track(const char* file) { return engine::FileUtils::fullPathForFilename(file); }
};

TEST_F(SceneMovesTest, TheTitleComesFirstWithItsMusic)
{
    EXPECT_NE(running<MainMenuScene>(), nullptr);
    EXPECT_EQ(music(), track("mfx/music_menu.mp3"));
}

TEST_F(SceneMovesTest, TheFirstStartGoesStraightIntoABattleAndLaterOnesToTheSkills)
{
    pressStart();
    EXPECT_NE(running<GameScene>(), nullptr);
    // The first start clears this preference. That is why the second press, on a newly made title,
    // leads to the skills.
    EXPECT_FALSE(SettingsManager::prefsById(PrefFirstPlay));
    EXPECT_EQ(music(), track("mfx/music_game.mp3"));

    backToTheTitle();
    app.step();
    pressStart();
    EXPECT_NE(running<SkillsScene>(), nullptr);
    EXPECT_EQ(music(), track("mfx/music_menu.mp3"));
}

struct MoveCase {
    const char* name;
    // A function and not a scene, because the table is built before the tests run and a scene can
    // be made only once the game has been launched.
    std::function<engine::Scene*()> from;
    std::function<void(engine::Node* layer)> event; // null: the back key
    // A type_info object lives until the program ends, so holding a reference to it is fine.
    const std::type_info& to;
    const char* music;
};

// The back key goes up one screen: from the turrets to the skills, and from the skills to the
// title. The battle is the one destination here with music of its own.
const MoveCase kMoves[] = {
    {"SkillsMenu", SkillsScene::scene, [](engine::Node* l) { static_cast<SkillsScene*>(l)->menu(nullptr); },
     typeid(MainMenuScene), "mfx/music_menu.mp3"},
    {"SkillsPlay", SkillsScene::scene, [](engine::Node* l) { static_cast<SkillsScene*>(l)->play(nullptr); },
     typeid(GameScene), "mfx/music_game.mp3"},
    {"SkillsTurrets", SkillsScene::scene, [](engine::Node* l) { static_cast<SkillsScene*>(l)->turrets(nullptr); },
     typeid(TurretsScene), "mfx/music_menu.mp3"},
    {"SkillsBack", SkillsScene::scene, nullptr, typeid(MainMenuScene), "mfx/music_menu.mp3"},
    {"TurretsSkills", TurretsScene::scene, [](engine::Node* l) { static_cast<TurretsScene*>(l)->skills(nullptr); },
     typeid(SkillsScene), "mfx/music_menu.mp3"},
    {"TurretsBack", TurretsScene::scene, nullptr, typeid(SkillsScene), "mfx/music_menu.mp3"},
};

// The fixture already derives from ::testing::Test. TestWithParam would bring in a second one, so
// the parameter comes through WithParamInterface.
class SceneMove : public SceneMovesTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SceneMove, ReplacesTheRunningScene)
{
    const MoveCase& move = GetParam();
    engine::Director::instance().replaceScene(move.from());
    app.step();
    engine::Node* layer = running<engine::Node>();
    ASSERT_NE(layer, nullptr);
    // The casts in the table hold because `from` has just made a layer of that type. An empty
    // function selects the back key.
    if (move.event) move.event(layer);
    else pressBack();
    app.step();
    app.step();
    engine::Node* now = running<engine::Node>();
    ASSERT_NE(now, nullptr);
    // typeid of the dereferenced pointer gives the layer's actual class, and the match is exact: a
    // class derived from the expected one would fail.
    EXPECT_EQ(typeid(*now), move.to) << typeid(*now).name();
    EXPECT_EQ(music(), track(move.music));
}

INSTANTIATE_TEST_SUITE_P(Map, SceneMove, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneMovesTest, TheBackKeyAfterAStageEndedLeadsToTheSkills)
{
    // The database is fresh, so this first start leads into a battle and not to the skills.
    pressStart();
    GameScene* battle = running<GameScene>();
    ASSERT_NE(battle, nullptr);
    battle->gameComplete(GameStatusLost);
    MenuManager::showMenu(MenuGameOver); // as the wall's destruction ends
    app.step();
    pressBack();
    app.step();
    app.step();
    EXPECT_NE(running<SkillsScene>(), nullptr);
    // The game-over panel must go along with the battle and not stay open over the skills.
    EXPECT_TRUE(MenuContainer::isEmpty());
}

TEST_F(SceneMovesTest, TheBackKeyOnTheTitleEndsTheGame)
{
    pressBack();
    // step answers false once the game is to end.
    EXPECT_FALSE(app.step());
}

TEST_F(SceneMovesTest, LeavingDuringABattleOpensOnePausePanelAndEndsTheTouches)
{
    pressStart();
    GameScene* battle = running<GameScene>();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(battle->getActive());
    // A finger is put down at 70 % of the width and half the height and is not lifted. Going to
    // the background has to end this touch, which the count of 0 below shows.
    touchBegin({GlobalUtility::screenWidth() * 0.7f, GlobalUtility::screenHeight() * 0.5f});

    app.applicationDidEnterBackground();
    EXPECT_EQ(MenuContainer::ids(), std::vector<unsigned>{MenuPause});
    EXPECT_EQ(battle->getTouchCount(), 0);
    EXPECT_TRUE(engine::Director::instance().isPaused());

    app.applicationWillEnterForeground();
    app.step();
    // The pause panel is still open after the return, so leaving again must not put a second one
    // on top.
    app.applicationDidEnterBackground();
    EXPECT_EQ(MenuContainer::ids(), std::vector<unsigned>{MenuPause});
    // Pairs the last move to the background, so the test ends with the game in the foreground.
    app.applicationWillEnterForeground();
}

} // namespace
