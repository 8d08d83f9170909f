// The window's own keys, from SDL's key events through the host to the director.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include <SDL.h>

#include <gtest/gtest.h>

#include "EventMapper.h"
#include "GameSink.h"
#include "NoApplication.h"
#include "engine/runtime/Director.h"
#include "support/HeadlessFixture.h"

namespace {

// Every field left unset stays zero, so the event counts as a first press, not a repeat, and names
// no window. No matching key-up is ever sent.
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
    // The director is one instance shared by the tests, so full screen and statistics are undone
    // here rather than at the end of a test. A failed ASSERT leaves the test body early, but
    // TearDown still runs.
    void TearDown() override
    {
        engine::Director& director = engine::Director::instance();
        if (director.isFullscreen()) director.setFullscreen(false);
        director.setDisplayStats(false);
        HeadlessTest::TearDown();
    }
    // Declaration order matters: members are built from top to bottom, the sink needs the
    // application and the mapper needs the sink.
    NoApplication m_app;
    GameSink m_sink{m_app};
    // The size is read while the fixture is constructed, which GoogleTest does before it calls
    // SetUp.
    EventMapper m_mapper{m_sink, engine::Director::instance().getWinSize()};
};

struct Place {
    int x, y, width, height;
    // Compares all four fields, so a single EXPECT_EQ checks position and size together.
    bool operator==(const Place&) const = default;
};

Place placeOf(SDL_Window* window)
{
    Place place{};
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    return place;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Place.
// A failure then prints "600x360 at 40,30" instead of raw bytes.
void PrintTo(const Place& p, std::ostream* out)
{
    *out << p.width << "x" << p.height << " at " << p.x << "," << p.y;
}

// Full screen covers the display with the game's points letterboxed into it, and the window
// comes back to where and how large it was, however often it is toggled.
TEST_F(WindowKeysTest, F11AndAltEnterToggleFullScreen)
{
    const char* renderer = std::getenv("SDL_RENDER_DRIVER");
    if (renderer && std::strcmp(renderer, "software") == 0) GTEST_SKIP() << "no window to make full screen";
    engine::Director& director = engine::Director::instance();
    SDL_Window* window = nullptr;
    // SDL returns null for an id not in use, so the loop stops at the first window that exists.
    for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(director.isFullscreen());
    // Resized first, so that coming back cannot be mistaken for the size it was made at.
    SDL_SetWindowSize(window, 600, 360);
    SDL_SetWindowPosition(window, 40, 30);
    // Read back from SDL instead of assuming 600 by 360 at 40,30, because the window system may
    // place the window elsewhere.
    const Place windowed = placeOf(window);
    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds), 0) << SDL_GetError();
    const Place screen{bounds.x, bounds.y, bounds.w, bounds.h};
    const engine::Size points = director.getWinSize();

    // Both rounds enter with F11; the first leaves with F11 and the second with Alt+Enter. The
    // second round also shows that a toggle works after an earlier one.
    for (const SDL_Event& leave : {keyDown(SDLK_F11), keyDown(SDLK_RETURN, KMOD_LALT)}) {
        m_mapper.handle(keyDown(SDLK_F11));
        ASSERT_TRUE(director.isFullscreen());
        EXPECT_EQ(placeOf(window), screen);
        // The smaller ratio wins. On a 1920 by 1080 display, 480 by 320 points give 4 and 3.375,
        // so the scale is 3.375 and a bar of (1920 - 1620) / 2 = 150 is left on each side.
        const float scale = std::min(float(screen.width) / points.width, float(screen.height) / points.height);
        const auto box = director.getLetterbox();
        EXPECT_NEAR(box.scale, scale, 0.01f);
        EXPECT_NEAR(box.origin.x, (float(screen.width) - points.width * scale) / 2, scale + 0.01f);
        EXPECT_NEAR(box.origin.y, (float(screen.height) - points.height * scale) / 2, scale + 0.01f);

        m_mapper.handle(leave);
        ASSERT_FALSE(director.isFullscreen());
        EXPECT_EQ(placeOf(window), windowed);
        // 600 by 360 holds 480 by 320 points 1.25 times across and 1.125 times down, so the height
        // decides.
        EXPECT_NEAR(director.getLetterbox().scale, std::min(600 / points.width, 360 / points.height), 0.01f);
        EXPECT_EQ(director.getWinSize(), engine::Size(480, 320)) << "the game keeps its points";
    }
}

TEST_F(WindowKeysTest, F3ShowsTheStatisticsAndCtrlQQuits)
{
    engine::Director& director = engine::Director::instance();
    m_mapper.handle(keyDown(SDLK_F3));
    EXPECT_TRUE(director.isDisplayingStats());
    m_mapper.handle(keyDown(SDLK_F3));
    EXPECT_FALSE(director.isDisplayingStats());
    // Plain q goes first: once the director is ending, this check could no longer show that q
    // alone does nothing.
    m_mapper.handle(keyDown(SDLK_q));
    EXPECT_FALSE(director.isEnding());
    m_mapper.handle(keyDown(SDLK_q, KMOD_RCTRL));
    EXPECT_TRUE(director.isEnding());
}

} // namespace
