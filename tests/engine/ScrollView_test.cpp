/*
 * Drives a scroll view with made-up touches and wheel steps and checks the offset of its
 * container. The fixture shows a 200 by 100 window onto 600 by 300 of content, so offsets range
 * from (-400, -200) to (0, 0). A drag moves the container at once; what it does after release, be
 * it gliding, springing back or resting, shows only when further frames are stepped. A delegate
 * counts the reported moves and can put the container back.
 */
#include "engine/scene/ScrollView.h"

#include <optional>

#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessFixture.h"

using engine::Node;
using engine::ScrollDirection;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;

namespace {

// Records the offsets the view reports; can hold the container still, as a drag threshold does.
class Watcher : public engine::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override
    {
        ++reports;
        // This sets the container directly from inside the report and must not cause another one:
        // four moves are expected to give four reports.
        if (holdAt) view->getContainer()->setPosition(*holdAt);
    }
    int reports = 0;
    std::optional<Vec2> holdAt;
};

// A 200x100 view at (40, 60) over a 600x300 container.
class ScrollViewTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        view = ScrollView::create({200, 100});
        view->setPosition(40, 60);
        view->setContentSize({600, 300});
        view->setDelegate(&watcher);
        scene->addChild(view);
        engine::Director::instance().runWithScene(scene);
    }

    // Drags by `by` in `steps` moves with a frame after each.
    void drag(Vec2 from, Vec2 by, int steps = 4)
    {
        touchBegin(from);
        for (int i = 1; i <= steps; ++i) {
            // Points are computed from the start and not added up: a drag by -40 in 4 steps goes
            // 10 further each frame.
            touchMove(from + by * (float(i) / float(steps)));
            stepFrames(1);
        }
        touchEnd(from + by);
    }

    ScrollView* view = nullptr;
    Watcher watcher;
};

} // namespace

TEST_F(ScrollViewTest, DragMovesTheContainerAlongItsDirectionOnly)
{
    struct Case {
        ScrollDirection direction;
        Vec2 expected;
    };
    // The finger moves by (-50, -30), and each direction lets through only its own axes.
    const Case cases[] = {
        {ScrollDirection::Horizontal, {-50, 0}},
        {ScrollDirection::Vertical, {0, -30}},
        {ScrollDirection::Both, {-50, -30}},
        {ScrollDirection::None, {0, 0}},
    };
    for (const Case& c : cases) {
        // Resetting the offset here and cancelling the touch below keep one case from carrying
        // over into the next.
        view->setContentOffset({0, 0});
        view->setBounceable(true);
        view->setDirection(c.direction);
        touchBegin({100, 100});
        touchMove({50, 70});
        EXPECT_EQ(view->getContentOffset(), c.expected) << int(c.direction);
        EXPECT_EQ(view->isTouchMoved(), c.expected != Vec2()) << int(c.direction);
        touchCancel({50, 70});
    }
}

TEST_F(ScrollViewTest, WithoutBounceTheContainerNeverLeavesItsRange)
{
    view->setBounceable(false);
    view->setDirection(ScrollDirection::Horizontal);
    // The minimum is the window size less the content size: 200 - 600 = -400 and 100 - 300 = -200.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-400, -200));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

    drag({200, 100}, {80, 0}); // towards the left end, already there
    stepFrames(60);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    // A fast fling to the right end glides on after the finger lifts and stops at the end.
    drag({230, 100}, {-180, 0}, 3);
    // The drag itself covers 180 of the 400 units to the end, so the rest of the way is glide.
    const float released = view->getContentOffset().x;
    stepFrames(1);
    EXPECT_LT(view->getContentOffset().x, released) << "it glides";
    for (int i = 0; i < 240; ++i) {
        stepFrames(1);
        // Checked on each frame, since an overshoot corrected later would not show in the final
        // offset.
        ASSERT_GE(view->getContentOffset().x, -400);
    }
    EXPECT_EQ(view->getContentOffset(), Vec2(-400, 0));
    // Both axes are clamped, y too although the view scrolls sideways: -1000 becomes -400 and 50
    // becomes 0.
    view->setContentOffset({-1000, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(-400, 0)) << "set offsets are kept in range too";
}

TEST_F(ScrollViewTest, GlideSlowsDownAndStopsAndATouchStopsItAtOnce)
{
    view->setDirection(ScrollDirection::Horizontal);
    drag({230, 100}, {-60, 0}, 3);
    stepFrames(1);
    const float first = view->getContentOffset().x;
    stepFrames(1);
    const float second = view->getContentOffset().x;
    stepFrames(1);
    const float third = view->getContentOffset().x;
    // The offset falls as the container moves left, so these differences are the distances covered
    // in two successive frames.
    EXPECT_GT(first - second, second - third) << "each frame moves less";

    // No move follows, so the touch alone has to end the glide.
    touchBegin({100, 100});
    stepFrames(5);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, third);
    touchEnd({100, 100});
    stepFrames(5);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, third) << "a tap leaves it still";
}

TEST_F(ScrollViewTest, WithBounceADragPastTheEndSpringsBack)
{
    view->setDirection(ScrollDirection::Horizontal);
    touchBegin({100, 100});
    // Bounce is on by default, so the finger can pull the container 60 past its maximum of 0.
    // Thirty frames after release it must be back exactly.
    touchMove({160, 100});
    EXPECT_EQ(view->getContentOffset(), Vec2(60, 0));
    stepFrames(1);
    touchEnd({160, 100});
    stepFrames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, DelegateHearsEveryMoveAndMayHoldTheContainer)
{
    view->setDirection(ScrollDirection::Horizontal);
    // The container returns to 0 after each move while the finger travels 40. On release the glide
    // must follow the container, which has not moved, and not the finger.
    watcher.holdAt = Vec2(0, 0);
    drag({200, 100}, {-40, 0});
    EXPECT_EQ(watcher.reports, 4);
    stepFrames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "what the delegate held does not glide";
}

TEST_F(ScrollViewTest, TakesOnlyTouchesInsideItsWindowAndOneFingerAtATime)
{
    struct Case {
        Vec2 at;
        bool taken;
    };
    // The window spans x 40 to 240 and y 60 to 160, edges included; the last two points lie one
    // unit to its left and one above it.
    const Case cases[] = {{{40, 60}, true}, {{240, 160}, true}, {{39, 100}, false}, {{100, 161}, false}};
    for (const Case& c : cases) {
        touchBegin(c.at);
        touchMove(c.at + Vec2(-10, 0));
        EXPECT_EQ(view->getContentOffset().x, c.taken ? -10 : 0) << c.at.x << "," << c.at.y;
        touchCancel(c.at);
        view->setContentOffset({0, 0});
    }
    // The second argument tells the fingers apart. Finger 0 holds the drag, so finger 1 moves
    // nothing, and finger 0 then still drags by its own distance.
    touchBegin({100, 100}, 0);
    touchBegin({120, 100}, 1);
    touchMove({90, 100}, 1);
    EXPECT_EQ(view->getContentOffset().x, 0) << "a second finger does not drag";
    touchMove({90, 100}, 0);
    EXPECT_EQ(view->getContentOffset().x, -10);
}

TEST_F(ScrollViewTest, SmallContainerRestsAtTheTopLeftCorner)
{
    view->setBounceable(false);
    view->setContentSize({150, 40});
    // Content smaller than the window has a single resting place. As y runs up, its top meets the
    // window's top at 100 - 40 = 60, and without bounce a drag cannot shift it.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 60));
    drag({100, 100}, {-30, -30});
    stepFrames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 60));
}

namespace {

// The wheel over the view scrolls it a fifth of the view per line, within the range; the wheel
// elsewhere, or over a view that cannot scroll that way, does nothing.
TEST_F(ScrollViewTest, TheMouseWheelOverTheViewScrollsItWithinTheRange)
{
    engine::Director& director = engine::Director::instance();
    const float height = director.getWinSize().height;
    auto wheel = [&](Vec2 scenePoint, float lines) {
        // Wheel events take window coordinates, where y runs down, so the scene's y is turned
        // over. The event is handled in the frame stepped next.
        director.queueWheel({scenePoint.x, height - scenePoint.y}, lines);
        stepFrames(1);
    };
    view->setBounceable(false);
    view->setContentOffset(view->minContainerOffset()); // the top of the content shows
    const Vec2 top = view->getContentOffset();
    // A fifth of the view's height of 100 is 20 a line, so y goes from -200 to -180.
    wheel({140, 110}, -1);
    EXPECT_EQ(view->getContentOffset(), top + Vec2(0, 20)) << "down a line: the content moves up";
    wheel({140, 110}, 1);
    EXPECT_EQ(view->getContentOffset(), top);
    // Three lines up would end 60 below the minimum, so the step is cut to nothing.
    wheel({140, 110}, 3);
    EXPECT_EQ(view->getContentOffset(), top) << "no further than the top";
    wheel({10, 10}, -1);
    EXPECT_EQ(view->getContentOffset(), top) << "outside the view";
    view->setDirection(ScrollDirection::Horizontal);
    view->setContentOffset({-200, top.y});
    // Sideways, a line is a fifth of the width of 200, so x goes from -200 to -240.
    wheel({140, 110}, -1);
    EXPECT_EQ(view->getContentOffset(), Vec2(-240, top.y)) << "a sideways view scrolls sideways";
    // Point and direction stay the same, so only the visibility can stop a step that would
    // otherwise lead back to -200.
    view->setVisible(false);
    wheel({140, 110}, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(-240, top.y)) << "a hidden view";
}

} // namespace
