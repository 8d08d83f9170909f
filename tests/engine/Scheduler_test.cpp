/*
 * Steps the engine frame by frame and checks on which frames scheduled callbacks run and what time
 * they are given. Callbacks made by recorder() append to a Runs, so the tests compare plain lists.
 * The cases go from intervals to changes made while callbacks run, then to pausing and resuming
 * targets. The last one is about ownership: dropping a callback destroys a node that is scheduled
 * itself.
 */
#include "engine/runtime/Scheduler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineStage.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class SchedulerTest : public EngineStage {
protected:
    // Frames (counted from 1 in this test) on which a callback runs, and the times it is given.
    struct Runs {
        std::vector<long long> frames;
        std::vector<float> times;
    };
    // The callback refers to runs, which must outlive the frames stepped with it. The frame number
    // is read when the callback runs, not when it is made.
    std::function<void(float)> recorder(Runs& runs)
    {
        return [this, &runs](float dt) {
            runs.frames.push_back(frame());
            runs.times.push_back(dt);
        };
    }
};

} // namespace

TEST_F(SchedulerTest, CallbacksRunEveryFrameOrWhenTheirIntervalIsUp)
{
    struct Case {
        float interval;
        std::vector<long long> frames;
        float time;
    };
    // At 60 frames a second 0.1 s is up each 6th frame, 0.25 s each 15th and 0.5 s each 30th; 2 s
    // would need 120 frames and only 60 are stepped. With interval 0 the time given is that of the
    // frame, otherwise the interval.
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1.0f / 60},
        {0.1f, {6, 12, 18, 24, 30, 36, 42, 48, 54, 60}, 0.1f},
        {0.5f, {30, 60}, 0.5f},
        {0.25f, {15, 30, 45, 60}, 0.25f},
        {2, {}, 0},
    };
    // Sized up front because the callbacks hold references to the elements, which a reallocation
    // would leave dangling.
    std::vector<Runs> runs(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        addNode()->schedule("tick", recorder(runs[i]), cases[i].interval);
    stepFrames(60);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<long long> frames = runs[i].frames;
        // Interval 0 runs on all 60 frames, of which the case lists the first ten.
        if (c.interval == 0) frames.resize(10);
        EXPECT_EQ(frames, c.frames) << "interval " << c.interval;
        for (float time : runs[i].times)
            EXPECT_NEAR(time, c.time, 1e-4) << "interval " << c.interval;
    }
}

TEST_F(SchedulerTest, SchedulingAKeyAgainChangesItsIntervalOnly)
{
    Node* node = addNode();
    Runs first, second;
    node->schedule("tick", recorder(first), 0.5f);
    // The key is taken, so the first callback stays and gets the shorter interval, running on
    // frames 6 and 12; the second one does not run.
    node->schedule("tick", recorder(second), 0.1f);
    stepFrames(12);
    EXPECT_EQ(first.frames, (std::vector<long long>{6, 12}));
    EXPECT_TRUE(second.frames.empty());
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndScheduleOthers)
{
    Node* node = addNode();
    Runs once, later;
    // The callback removes its own entry and adds another while the scheduler is running
    // callbacks. The new entry has to wait for frame 2.
    node->schedule("once", [&, node](float dt) {
        recorder(once)(dt);
        node->unschedule("once");
        node->schedule("later", recorder(later));
    });
    stepFrames(3);
    EXPECT_EQ(once.frames, (std::vector<long long>{1}));
    EXPECT_EQ(later.frames, (std::vector<long long>{2, 3})) << "a new callback starts on the next frame";
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, ACallbackMayRemoveANodeWhoseCallbackIsDueInTheSameFrame)
{
    Node* remover = addNode();
    // This reference keeps the node alive, so its callback is skipped because the node left the
    // scene and not because it was destroyed.
    Ref<Node> removed = addNode();
    Runs runs;
    // Scheduled first, this runs in frame 1 ahead of the callback on the removed node; in frame 2
    // it runs again on a node without a parent.
    remover->schedule("remove", [removed](float) { removed->removeFromParent(); });
    removed->schedule("tick", recorder(runs));
    stepFrames(2);
    EXPECT_TRUE(runs.frames.empty());
    EXPECT_EQ(stage()->getChildrenCount(), 1u);
}

TEST_F(SchedulerTest, PauseAllReturnsWhatRanAndResumingBringsBackExactlyThat)
{
    Scheduler& scheduler = Director::instance().getScheduler();
    ActionManager& actions = Director::instance().getActionManager();
    Node* running = addNode();
    Node* pausedBefore = addNode();
    Runs ran, pausedRan, lateRan;
    running->schedule("tick", recorder(ran));
    running->runAction(MoveBy::create(10, {600, 0}));
    pausedBefore->schedule("tick", recorder(pausedRan));
    pausedBefore->runAction(MoveBy::create(10, {600, 0}));
    pausedBefore->pauseSchedulerAndActions();

    // Each call returns only what it paused itself. The node paused earlier is in neither set, so
    // resuming with these sets cannot wake it.
    const TargetSet timers = scheduler.pauseAllTargets();
    const TargetSet moving = actions.pauseAllRunningActions();
    ASSERT_EQ(timers.size(), 1u);
    ASSERT_EQ(moving.size(), 1u);
    EXPECT_EQ(timers[0].get(), running);
    EXPECT_EQ(moving[0].get(), running);

    // What starts under the pause (a panel's own animation) runs.
    Node* late = addNode();
    // The pause applies to the targets present when it was made, not to the scheduler as a whole.
    late->schedule("tick", recorder(lateRan));
    stepFrames(10);
    EXPECT_TRUE(ran.frames.empty());
    EXPECT_FLOAT_EQ(running->getPosition().x, 0);
    EXPECT_EQ(lateRan.frames.size(), 10u);

    scheduler.resumeTargets(timers);
    actions.resumeTargets(moving);
    stepFrames(10);
    EXPECT_EQ(ran.frames.size(), 10u);
    // 600 units in 10 s is one unit a frame, so ten frames after resuming give 10 and the paused
    // frames added nothing.
    EXPECT_FLOAT_EQ(running->getPosition().x, 10);
    EXPECT_TRUE(pausedRan.frames.empty()) << "what was paused before stays paused";
    EXPECT_FLOAT_EQ(pausedBefore->getPosition().x, 0);
}

TEST_F(SchedulerTest, DroppingACallbackThatHoldsTheLastReferenceToAScheduledNodeIsSafe)
{
    // The destructor writes through the pointer unchecked, so it must be set before the node can
    // go.
    struct Watched : Node {
        ~Watched() override { *gone = true; }
        bool* gone = nullptr;
    };
    bool gone = false;
    Ref<Watched> held = createAutoreleased<Watched>();
    held->gone = &gone;
    held->schedule("own", [](float) {});
    Node* holder = addNode();
    Runs other;
    holder->schedule("hold", [held](float) {});
    // After the pool is drained and held is cleared, the copy captured by the "hold" callback is
    // the only reference left.
    AutoreleasePool::drain();
    held = nullptr;
    addNode()->schedule("other", recorder(other));

    // The node dies inside this call, while its holder's entry is being removed; the unrelated
    // callback must still run on both frames that follow.
    holder->unschedule("hold");
    EXPECT_TRUE(gone);
    stepFrames(2);
    EXPECT_EQ(other.frames, (std::vector<long long>{1, 2}));
}
