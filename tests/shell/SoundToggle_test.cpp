// The title's sound toggle as a player uses it, with the audio device open: a tap pauses the
// music in the mixer, the next resumes it where it stopped, and the choice outlives the program.
#include <cstdlib>
#include <string>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "LaunchFixture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/UserDefault.h"
#include "menus/BottomGameMenu.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuItemToggle.h"

namespace {

class SoundToggleTest : public LaunchTest {
protected:
    SoundToggleTest() : LaunchTest(LaunchOptions{true, 7}) {}

    void SetUp() override
    {
        LaunchTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        if (!engine::Audio::instance().hasDevice()) GTEST_SKIP() << "no audio driver";
        app.step();
    }
    void TearDown() override
    {
        LaunchTest::TearDown();
        engine::Audio::instance().close();
    }

    void tapSoundToggle()
    {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        auto* title = dynamic_cast<MainMenuScene*>(scene->getChildren().front().get());
        ASSERT_NE(title, nullptr);
        tap(title->getBottomMenu()->getSoundMenuItem());
        app.step();
    }

    static bool musicHeard() { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
};

TEST_F(SoundToggleTest, PausesAndResumesTheMusicAndIsRemembered)
{
    ASSERT_TRUE(musicHeard());
    const int starts = engine::Audio::instance().musicStarts();

    tapSoundToggle();
    EXPECT_FALSE(musicHeard());
    EXPECT_FALSE(SettingsManager::prefsById(PrefSound));

    tapSoundToggle();
    EXPECT_TRUE(musicHeard());
    EXPECT_EQ(engine::Audio::instance().musicStarts(), starts); // resumed, not restarted

    tapSoundToggle();
    engine::UserDefault::instance().clear();
    engine::UserDefault::instance().setFilePath((dataDir() / "preferences.xml").string());
    EXPECT_FALSE(engine::UserDefault::instance().getBoolForKey("sound", true));
}

} // namespace
