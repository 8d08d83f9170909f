// A window resized while the title, the skills scene or a battle shows keeps the game's points
// and scales them to fit, letterboxed: every control stays on screen and a click at its new
// place reaches it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>

#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "EventMapper.h"
#include "GameSink.h"
#include "NoApplication.h"
#include "battle/GameScene.h"
#include "controls/MenuFocus.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuContainer.h"
#include "shell/SettingsManager.h"
#include "shell/TiledSpriteButton.h"
#include "upgrade/SkillsScene.h"

namespace {

// Measured in SDL's window coordinates, not in the points of the scene.
struct WindowSize {
    int width, height;
};
// Taller, wider and smaller than the game's 480 by 320 points.
const WindowSize kSizes[] = {{800, 800}, {1000, 300}, {300, 200}};

// Gives the first child of the running scene, or null when no scene runs or it has no children. A
// dynamic_cast of that null is null too, so callers need only one check after the cast. The scene
// keeps ownership.
engine::Node* runningScreen()
{
    engine::Scene* running = engine::Director::instance().getRunningScene();
    return running && !running->getChildren().empty() ? running->getChildren().front().get() : nullptr;
}

class WindowResizeTest : public ControlsTest {
protected:
    // GTEST_SKIP returns from here before the base SetUp and before a window is looked up, so
    // m_window is still null when TearDown runs.
    void SetUp() override
    {
        const char* renderer = std::getenv("SDL_RENDER_DRIVER");
        if (renderer && std::strcmp(renderer, "software") == 0) GTEST_SKIP() << "no window to resize";
        ControlsTest::SetUp();
        // The director's off-screen window is the only one.
        for (Uint32 id = 1; id < 64 && !m_window; ++id) m_window = SDL_GetWindowFromID(id);
        ASSERT_NE(m_window, nullptr);
        // Kept so that TearDown can give the next test a window of the size this one found.
        SDL_GetWindowSize(m_window, &m_original.width, &m_original.height);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped or failed SetUp as well, hence the null check.
        // Going through resize() also delivers the events, so the director's letterbox follows the
        // window back.
        if (m_window) resize({m_original.width, m_original.height});
        ControlsTest::TearDown();
    }

    // Resizes the window, passes the resulting events on and then checks the letterbox, so every
    // caller gets the scaling verified before it looks at any control. The events must be
    // delivered before the letterbox is read.
    void resize(WindowSize size)
    {
        SDL_SetWindowSize(m_window, size.width, size.height);
        deliverEvents();
        // The points fill the window one way and are centred the other.
        const engine::Director& director = engine::Director::instance();
        const engine::Size points = director.getWinSize();
        // For 1000 by 300 the ratios are about 2.08 and 0.9375. The scale is 0.9375, the points
        // take 450 of the width, and the box starts at x = 275, y = 0.
        const float scale = std::min(float(size.width) / points.width, float(size.height) / points.height);
        const auto box = director.getLetterbox();
        EXPECT_NEAR(box.scale, scale, 0.01f);
        EXPECT_NEAR(box.origin.x, (float(size.width) - points.width * scale) / 2, scale + 0.01f); // SDL keeps whole points
        EXPECT_NEAR(box.origin.y, (float(size.height) - points.height * scale) / 2, scale + 0.01f);
    }
    // Drains the whole queue through the mapper, including events the test did not push, so
    // nothing is left over for a later step.
    void deliverEvents()
    {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) m_mapper.handle(event);
    }

    /// A point of the game's scene (y up) in the window's coordinates (y down).
    engine::Vec2 inWindow(engine::Vec2 point) const
    {
        const engine::Director& director = engine::Director::instance();
        const auto box = director.getLetterbox();
        // The scene's height is subtracted from to turn y over before scaling. In a 1000 by 300
        // window the scene's centre (240, 160) lands at 275 + 225 = 500 and 160 * 0.9375 = 150,
        // the window's centre.
        return {box.origin.x + point.x * box.scale, box.origin.y + (director.getWinSize().height - point.y) * box.scale};
    }

    /// Every button a key can reach, and the one to click, lies inside the window.
    void expectOnScreen(const std::vector<engine::Rect>& boxes, WindowSize size) const
    {
        // An empty list passes without any check, so a caller that depends on finding buttons has
        // to assert that itself.
        for (const engine::Rect& box : boxes) {
            // Two opposite corners are enough for an upright box. Turning y over swaps top and
            // bottom, which is why each corner is held against all four edges.
            for (const engine::Vec2 corner : std::initializer_list<engine::Vec2>{box.origin, engine::Vec2(box.maxX(), box.maxY())}) {
                const engine::Vec2 p = inWindow(corner);
                EXPECT_GE(p.x, -0.5f);
                EXPECT_GE(p.y, -0.5f);
                EXPECT_LE(p.x, float(size.width) + 0.5f);
                EXPECT_LE(p.y, float(size.height) + 0.5f);
            }
        }
    }

    /// A click of the left button where `point` of the scene now shows, as SDL delivers it.
    void click(engine::Vec2 point)
    {
        // Worked out once, so the press and the release land on the same spot.
        const engine::Vec2 at = inWindow(point);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = SDL_GetWindowID(m_window);
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            // Adding a half before the cast rounds to the nearest whole coordinate instead of
            // cutting off, for example 274.6 to 275.
            event.button.x = int(at.x + 0.5f);
            event.button.y = int(at.y + 0.5f);
            // SDL copies the event into its queue, so the local one may go out of scope.
            SDL_PushEvent(&event);
        }
        // Both events pass through the mapper before play() runs, so callers look at the scene
        // only after the click has had time to act.
        deliverEvents();
        play(3);
    }

    // Asks for the targets anew on each call, so call it after the resize or click whose result is
    // wanted. The boxes are in scene points, as inWindow() expects.
    std::vector<engine::Rect> reachableBoxes() const
    {
        std::vector<engine::Rect> boxes;
        for (const MenuFocus::Target& target : MenuFocus::targets()) boxes.push_back(target.box);
        return boxes;
    }

    NoApplication m_app;
    GameSink m_sink{m_app};
    EventMapper m_mapper{m_sink, engine::Director::instance().getWinSize()};
    // Looked up, not created here, so it is never destroyed here. It stays null until SetUp finds
    // the window.
    SDL_Window* m_window = nullptr;
    WindowSize m_original{};
};

engine::Vec2 centreOf(const engine::Rect& box)
{
    return {box.midX(), box.midY()};
}

TEST_F(WindowResizeTest, TheTitlesStartButtonAnswersAtItsNewPlace)
{
    SettingsManager::setPrefsById(PrefFirstPlay, false); // start leads to the skills
    for (const WindowSize size : kSizes) {
        SCOPED_TRACE(size.width);
        // The scene is shown before the resize, so a living scene has to cope with the change. A
        // fresh one is started for each size and popped at the end of the round.
        engine::Director::instance().runWithScene(MainMenuScene::scene());
        play(2);
        resize(size);
        auto* title = dynamic_cast<MainMenuScene*>(runningScreen());
        ASSERT_NE(title, nullptr);
        // The start button is the menu's child with tag 0. The cast gives null if that child is
        // absent or is no menu item.
        auto* start = dynamic_cast<engine::MenuItem*>(title->getMenu()->getChildByTag(0));
        ASSERT_NE(start, nullptr);
        expectOnScreen(reachableBoxes(), size);
        const engine::Rect box = start->rect();
        // The item's box is relative to its menu, so its centre is converted to world space before
        // the click.
        click(title->getMenu()->convertToWorldSpace(centreOf(box)));
        EXPECT_NE(dynamic_cast<SkillsScene*>(runningScreen()), nullptr);
        engine::Director::instance().popToNothing();
    }
}

TEST_F(WindowResizeTest, TheSkillsButtonsAnswerAtTheirNewPlace)
{
    for (const WindowSize size : kSizes) {
        SCOPED_TRACE(size.width);
        engine::Director::instance().runWithScene(SkillsScene::scene());
        play(2);
        resize(size);
        auto* shop = dynamic_cast<SkillsScene*>(runningScreen());
        ASSERT_NE(shop, nullptr);
        const std::vector<engine::Rect> boxes = reachableBoxes();
        // Without this an empty list would let expectOnScreen() pass with nothing checked.
        ASSERT_FALSE(boxes.empty());
        expectOnScreen(boxes, size);
        // A skill button: a click selects it.
        Button* skill = nullptr;
        // Keeps the last match. The button already selected is left out, since clicking it could
        // not show that the selection changed.
        for (const MenuFocus::Target& target : MenuFocus::targets())
            if (auto* button = dynamic_cast<TiledSpriteButton*>(target.node); button && button != shop->getSelectedButton())
                skill = button;
        ASSERT_NE(skill, nullptr);
        click(centreOf(skill->rect()));
        // The cast gives both sides the same pointer type for the comparison.
        EXPECT_EQ(static_cast<Button*>(shop->getSelectedButton()), skill);
        engine::Director::instance().popToNothing();
    }
}

TEST_F(WindowResizeTest, TheBattlesPauseButtonAnswersAtItsNewPlace)
{
    for (const WindowSize size : kSizes) {
        SCOPED_TRACE(size.width);
        GameScene* battle = startBattle();
        play(2);
        resize(size);
        // The pause button is the top band's rightmost.
        Button* pause = nullptr;
        // Looks at the layer's direct children only and keeps the button whose right edge lies
        // furthest out. The first button found is taken whatever its place.
        for (const auto& child : battle->getLayer(LayerMenu)->getChildren())
            if (auto* button = dynamic_cast<Button*>(child.get()); button && (!pause || button->rect().maxX() > pause->rect().maxX()))
                pause = button;
        ASSERT_NE(pause, nullptr);
        expectOnScreen({pause->rect()}, size);
        click(centreOf(pause->rect()));
        EXPECT_FALSE(MenuContainer::isEmpty()) << "the pause panel is up";
        // Taken again after the click, so the buttons reachable with the pause panel up are
        // checked at this size too.
        expectOnScreen(reachableBoxes(), size);
        engine::Director::instance().popToNothing();
        // The container's state is static and outlives the battle. Left as it was, the last
        // round's panel could satisfy the next round's check that it is not empty.
        MenuContainer::reset();
    }
}

} // namespace
