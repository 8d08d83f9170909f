// Start-up in its order, a start that cannot go on, and leaving and regaining the window.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LaunchFixture.h"
#include "battle/LevelLoader.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuContainer.h"
#include "menus/MenuManager.h"
#include "shell/SceneRouter.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "shell/StartupError.h"


namespace {

namespace fs = std::filesystem;

// Takes the application object through start, background, return and end, and reads the outcome
// from the state the managers and the director share. Each test launches first, since the other
// calls act on what the launch has built. The order of the start is observed from inside: host
// methods called on the way note which managers exist at that moment.
const char* const kAds = "com/vantorel/utils/AdsUtility";

using GameApplicationTest = LaunchTest;

TEST_F(GameApplicationTest, StartsEveryManagerInItsOrderAndRunsAFirstScene)
{
    // Filled by the two host handlers while the launch runs. They hold it by reference and must be
    // registered before the launch.
    std::vector<std::string> seen;
    // Runs when the start asks for the banner height, a point at which the settings must exist and
    // no sound may be loaded yet. The 24 it returns is checked again through heightAds() below.
    onHost(kAds, "getAdsHeight", "()F", [&] {
        seen.push_back(std::string("metrics after settings: ") + (SettingsManager::mSettingsManager ? "yes" : "no"));
        seen.push_back(std::string("metrics before sounds: ") + (SoundManager::mSounds.empty() ? "yes" : "no"));
        return engine::HostValue(24.0f);
    });
    // Runs when the start asks where the database lies, which has to come before settings, panels
    // and definitions exist.
    onHost("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;", [&] {
        // First: a refused file must leave the preferences unwritten.
        seen.push_back(std::string("database before settings: ") + (SettingsManager::mSettingsManager ? "no" : "yes"));
        seen.push_back(std::string("database before panels: ") + (MenuManager::instance() ? "no" : "yes"));
        seen.push_back(std::string("database before definitions: ") + (LevelLoader::mLevelLoader ? "no" : "yes"));
        return engine::HostValue(m_database.string());
    });

    ASSERT_TRUE(app.applicationDidFinishLaunching());

    // Comparing the whole list also fixes the order of the two handlers and that each is called
    // once: a second call would add entries.
    EXPECT_EQ(seen, (std::vector<std::string>{"database before settings: yes", "database before panels: yes",
                                              "database before definitions: yes", "metrics after settings: yes",
                                              "metrics before sounds: yes"}));
    EXPECT_TRUE(fs::exists(dataDir() / "preferences.xml"));
    EXPECT_EQ(GlobalUtility::heightAds(), 24.0f);
    engine::Scene* first = engine::Director::instance().getRunningScene();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(MenuManager::instance(), nullptr);
    EXPECT_NE(LevelLoader::mLevelLoader, nullptr);
    // Must hold before front() is used, which is undefined on an empty list.
    ASSERT_FALSE(first->getChildren().empty());
    // The cast gives null if the first child is some other kind of node.
    EXPECT_NE(dynamic_cast<MainMenuScene*>(first->getChildren().front().get()), nullptr);
    EXPECT_DOUBLE_EQ(engine::Director::instance().getAnimationInterval(), 1.0 / 60);
    EXPECT_TRUE(GlobalUtility::isRandomSeeded());
    EXPECT_TRUE(app.step());
}

TEST_F(GameApplicationTest, ADamagedDatabaseStopsTheStartAndIsLeftAsItWas)
{
    const std::string damaged = "this is not a database";
    // Written before the launch, so that the start finds a file that is not a database.
    TempFolder::write(m_database.string(), damaged);
    try {
        app.applicationDidFinishLaunching();
        // Reached only if the launch returns without throwing. An exception of another type is not
        // caught here and fails the test as well.
        FAIL() << "the start went on";
    } catch (const StartupError& error) {
        EXPECT_EQ(error.exitCode(), ExitStatus::kDamagedProgress);
        // The message has to name the damaged file, so that the player can find it.
        EXPECT_NE(std::string(error.what()).find(m_database.string()), std::string::npos) << error.what();
    }
    // The content must be the same byte for byte: the start may neither repair nor replace the
    // file.
    EXPECT_EQ(TempFolder::read(m_database.string()), damaged);
}

TEST_F(GameApplicationTest, LeavingStopsTimeDrawingAndMusicAndComingBackResumesThem)
{
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::Director& director = engine::Director::instance();

    // Leaving has to stop three separate things, the director's time, its drawing and the music,
    // so each is checked by itself here and again after the return.
    app.applicationDidEnterBackground();
    EXPECT_TRUE(director.isPaused());
    EXPECT_FALSE(director.isAnimating());
    EXPECT_FALSE(engine::Audio::instance().isBackgroundMusicPlaying());
    EXPECT_TRUE(MenuContainer::isEmpty());

    app.applicationWillEnterForeground();
    EXPECT_FALSE(director.isPaused());
    EXPECT_TRUE(director.isAnimating());
    EXPECT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying());
}

TEST_F(GameApplicationTest, ComingBackWithTheSoundOffLeavesTheMusicPaused)
{
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app.applicationDidEnterBackground();
    // The setting changes while the game is in the background, so the return has to go by its
    // value at that moment and not by what was playing when the game left.
    SettingsManager::setPrefsById(PrefSound, false);
    app.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Audio::instance().isBackgroundMusicPlaying());
}

// The end undoes the start, in reverse: no manager, no route is left, and the game can start
// again in the same process.
TEST_F(GameApplicationTest, TerminatingStopsEveryManagerAndTheGameCanStartAgain)
{
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // The checks that follow read static state, which would outlive the application's run if the
    // end did not clear it.
    app.applicationWillTerminate();
    EXPECT_EQ(LevelLoader::mLevelLoader, nullptr);
    EXPECT_EQ(MenuManager::instance(), nullptr);
    EXPECT_TRUE(ResourceContainer::mResources.empty());
    EXPECT_TRUE(SoundManager::mSounds.empty());
    EXPECT_EQ(SettingsManager::mSettingsManager, nullptr);
    // With its route gone, the router answers null for a scene that the launch had made available.
    EXPECT_EQ(SceneRouter::make(SceneId::Title), nullptr);
    EXPECT_EQ(DBManager::fetchStatus(), std::nullopt) << "the database is closed";

    // The same object: the engine allows one application object at a time.
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::Scene* first = engine::Director::instance().getRunningScene();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(first->getChildren().front().get()), nullptr);
    // The counterpart of the closed database above: a status can be fetched again, so the second
    // start has opened it anew.
    EXPECT_NE(DBManager::fetchStatus(), std::nullopt);
    app.applicationWillTerminate();
}

TEST_F(GameApplicationTest, StepAnswersFalseOnceTheGameAsksToEnd)
{
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // Shows that the game was running before, so the false below comes from end().
    EXPECT_TRUE(app.step());
    engine::Director::instance().end();
    EXPECT_FALSE(app.step());
}

} // namespace
