/*
 * Pins the frame on which timed, instant and combined actions finish, and what becomes of them
 * when they are stopped, their node leaves or their node is not yet in the scene. Tests run
 * actions on nodes, step a known number of frames, and compare positions, colours or the log that
 * note() writes. The expected figures take 60 frames to the second, so 0.1 s is 6 frames.
 */
#include "engine/action/Actions.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "EngineStage.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class ActionsTest : public EngineStage {
protected:
    // A call-back that writes `mark` and the frame it ran on into the log.
    CallFunc* note(const std::string& mark)
    {
        return CallFunc::create([this, mark] {
            log += mark + std::to_string(frame()) + " ";
        });
    }

    std::string log;
};

} // namespace

TEST_F(ActionsTest, TimedActionsEndOnTheFrameTheirTimeIsUp)
{
    struct Case {
        const char* name;
        // A function rather than an action, so that each action is made only when its own node is
        // about to run it.
        std::function<FiniteTimeAction*()> make;
        int frames;
    };
    // Lengths add up in a row and overlap when together: three times 0.1 s is 3 x 6 = 18 frames,
    // while 0.2 s beside 0.5 s takes 30. Even a delay of 0 or a row of instants takes one frame.
    const Case cases[] = {
        {"move 0.5 s", [] { return MoveTo::create(0.5f, {100, 0}); }, 30},
        {"delay 1 s", [] { return DelayTime::create(1); }, 60},
        {"delay 0", [] { return DelayTime::create(0); }, 1},
        {"two halves in a row",
         [] { return Sequence::create({DelayTime::create(0.25f), MoveTo::create(0.25f, {1, 1})}); }, 30},
        {"three times 0.1 s", [] { return Repeat::create(DelayTime::create(0.1f), 3); }, 18},
        {"together: the longest", [] { return Spawn::create({DelayTime::create(0.2f), MoveBy::create(0.5f, {1, 0})}); }, 30},
        {"instants in one frame", [] { return Sequence::create({Show::create(), Hide::create(), Show::create()}); }, 1},
    };
    for (const Case& c : cases) {
        Node* node = addNode();
        node->runAction(c.make());
        EXPECT_EQ(framesUntilIdle(node), c.frames) << c.name;
    }
}

TEST_F(ActionsTest, TimedActionsPassThroughAndLandExactlyOnTheirEnd)
{
    Node* node = addNode();
    node->setPosition(20, 10);
    node->setColor({100, 100, 100});
    node->runAction(MoveTo::create(0.5f, {120, 50}));
    node->runAction(Sequence::create({TintTo::create(0.25f, 10, 20, 30), TintBy::create(0.25f, -10, 90, 200)}));
    stepFrames(15);
    // After 15 of 30 frames the move is half way: from (20, 10) to (120, 50) that is (70, 30). The
    // first tint has just ended.
    EXPECT_NEAR(node->getPosition().x, 70, 0.01);
    EXPECT_NEAR(node->getPosition().y, 30, 0.01);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
    stepFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(120, 50));
    // TintBy starts from the colour TintTo left: 10 - 10, 20 + 90 and 30 + 200. The end is
    // compared exactly, without the tolerance used half way.
    EXPECT_EQ(node->getColor(), (Color3B{0, 110, 230}));
}

TEST_F(ActionsTest, SequenceRunsItsStepsInOrderOnTheirFrames)
{
    Node* node = addNode();
    node->runAction(Sequence::create(
        {note("a"), DelayTime::create(0.1f), note("b"), Hide::create(), DelayTime::create(0.1f), note("c")}));
    stepFrames(5);
    // The instant "a" uses up no time, so the delay after it counts from frame 1 and ends on frame
    // 6, where "b" and Hide run together.
    EXPECT_EQ(log, "a1 ");
    EXPECT_TRUE(node->isVisible());
    stepFrames(1);
    EXPECT_EQ(log, "a1 b6 ");
    EXPECT_FALSE(node->isVisible());
    stepFrames(6);
    EXPECT_EQ(log, "a1 b6 c12 ");
}

TEST_F(ActionsTest, RepeatForeverRunsUntilStoppedAndTagsFindAndStopOneAction)
{
    Node* node = addNode();
    Action* ticking = node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), note("t")})));
    ticking->setTag(7);
    Action* moving = node->runAction(MoveBy::create(1, {60, 0}));
    EXPECT_EQ(node->getActionByTag(7), ticking);
    EXPECT_EQ(node->getActionByTag(8), nullptr);

    stepFrames(60);
    // Every round takes 6 frames with none lost between rounds; a frame lost at each restart would
    // push the later marks back.
    EXPECT_EQ(log, "t6 t12 t18 t24 t30 t36 t42 t48 t54 t60 ");
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "the move ended";

    moving = node->runAction(MoveBy::create(1, {60, 0}));
    node->stopActionByTag(7);
    stepFrames(30);
    // An unchanged length shows that no mark was added after the stop.
    EXPECT_EQ(log.size(), std::string("t6 t12 t18 t24 t30 t36 t42 t48 t54 t60 ").size());
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // The first move brought 60, and half of the second adds 30.
    EXPECT_FLOAT_EQ(node->getPosition().x, 90) << "the other action goes on";
    node->stopAction(moving);
    stepFrames(30);
    // Stopping leaves the node where it is; it does not jump to the move's end at 120.
    EXPECT_FLOAT_EQ(node->getPosition().x, 90);
}

TEST_F(ActionsTest, AnActionMayStopItsNodeOrRemoveItMidSequence)
{
    Node* stopper = addNode();
    // Stopping from inside a running sequence also cancels the rest of that sequence, so "b" is
    // not logged, and neither is the mark of the second action, still in its delay.
    stopper->runAction(Sequence::create({note("a"), CallFunc::create([stopper] { stopper->stopAllActions(); }), note("b")}));
    stopper->runAction(Sequence::create({DelayTime::create(0.1f), note("never")}));
    Node* leaver = addNode();
    leaver->runAction(Sequence::create({note("c"), RemoveSelf::create(), note("d")}));
    stepFrames(10);
    EXPECT_EQ(log, "a1 c1 ");
    EXPECT_EQ(stopper->numberOfRunningActions(), 0u);
    // Only the first node is left on the stage, and the removed one did not get to log "d".
    EXPECT_EQ(stage()->getChildrenCount(), 1u);
}

TEST_F(ActionsTest, CallBackKeepsItsTargetUntilTheActionIsGone)
{
    Node* node = addNode();
    auto* target = new Object(); // our reference, dropped below
    bool called = false;
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { called = true; }, target)}));
    // One reference is ours from `new`, the other is held through the action.
    EXPECT_EQ(target->refCount(), 2u);
    stepFrames(6);
    EXPECT_TRUE(called);
    EXPECT_EQ(target->refCount(), 1u) << "the finished action was let go";
    target->release();
}

TEST_F(ActionsTest, CallBackWithTheNodeAndActionsOfNodesOutsideTheSceneWait)
{
    // The Ref keeps the node alive while it has no parent.
    Ref<Node> outside = Node::create();
    Node* seen = nullptr;
    outside->runAction(CallFuncN::create([&](Node* n) { seen = n; }));
    stepFrames(3);
    EXPECT_EQ(seen, nullptr) << "not in the running scene yet";
    stage()->addChild(outside);
    // The waiting action was kept, not dropped, and runs on the first frame after its node joins
    // the scene.
    stepFrames(1);
    EXPECT_EQ(seen, outside);
}
