// The window's own keys, from SDL's key events through the host to the director.
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include <gtest/gtest.h>

#include "EventMapper.h"
#include "GameSink.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "support/HeadlessFixture.h"

namespace {

class NoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

SDL_Event keyDown(SDL_Keycode sym, Uint16 mods = KMOD_NONE)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mods;
    return e;
}

class WindowKeysTest : public HeadlessTest {
protected:
    void TearDown() override
    {
        engine::Director& director = engine::Director::instance();
        if (director.isFullscreen()) director.setFullscreen(false);
        director.setDisplayStats(false);
        HeadlessTest::TearDown();
    }
    NoApplication m_app;
    GameSink m_sink{m_app};
    EventMapper m_mapper{m_sink, engine::Director::instance().getWinSize()};
};

TEST_F(WindowKeysTest, F11AndAltEnterToggleFullScreen)
{
    const char* renderer = std::getenv("SDL_RENDER_DRIVER");
    if (renderer && std::strcmp(renderer, "software") == 0) GTEST_SKIP() << "no window to make full screen";
    engine::Director& director = engine::Director::instance();
    ASSERT_FALSE(director.isFullscreen());
    m_mapper.handle(keyDown(SDLK_F11));
    EXPECT_TRUE(director.isFullscreen());
    m_mapper.handle(keyDown(SDLK_RETURN, KMOD_LALT));
    EXPECT_FALSE(director.isFullscreen());
    EXPECT_EQ(director.getWinSize(), engine::Size(480, 320)) << "the game keeps its points";
}

TEST_F(WindowKeysTest, F3ShowsTheStatisticsAndCtrlQQuits)
{
    engine::Director& director = engine::Director::instance();
    m_mapper.handle(keyDown(SDLK_F3));
    EXPECT_TRUE(director.isDisplayingStats());
    m_mapper.handle(keyDown(SDLK_F3));
    EXPECT_FALSE(director.isDisplayingStats());
    m_mapper.handle(keyDown(SDLK_q));
    EXPECT_FALSE(director.isEnding());
    m_mapper.handle(keyDown(SDLK_q, KMOD_RCTRL));
    EXPECT_TRUE(director.isEnding());
}

} // namespace
