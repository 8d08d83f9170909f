// Touch areas of the scene base through the engine's touch path, and the freeze under a panel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ButtonRecorder.h"
#include "engine/action/Actions.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "shell/Scene.h"
#include "support/HeadlessFixture.h"

namespace {

using Calls = std::vector<std::string>;

/// Claims every touch, as the battle scene does, so that each end reaches the base.
class ClaimingScene : public Scene {
public:
    static ClaimingScene* create() { return engine::createAutoreleased<ClaimingScene>(); }
    bool init() override
    {
        if (!Scene::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    void registerWithTouchDispatcher() override
    {
        engine::Director::instance().getTouchDispatcher().addTargetedDelegate(this, 0, true);
    }
    bool touchBegan(engine::Touch* touch) override
    {
        // The base's answer is noted, not returned. If a touch outside the areas were refused, its
        // end would not arrive here and the base could not bring its count of touches back down.
        taken.push_back(Scene::touchBegan(touch));
        return true;
    }

    std::vector<bool> taken; // what the base answered for each touch
};

class SceneTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_recorder = new ButtonRecorder();
        // A new object starts with one reference and the Ref adds another. Releasing the first
        // leaves the Ref as the owner.
        m_recorder->release(); // the Ref keeps it
        // The raw pointer does not own the scene. The root keeps it as its child, and the Director
        // keeps the root.
        scene = ClaimingScene::create();
        engine::Scene* root = engine::Scene::create();
        root->addChild(scene);
        engine::Director::instance().runWithScene(root);
    }

    /// A button of the scene at (x, y) with size (w, h), registered as a touch area.
    Button* addButton(const std::string& name, engine::Rect rect)
    {
        Button* button = Button::create(rect.size);
        // The origin is the button's lower left corner, so {50, 50, 100, 100} reaches from 50 to
        // 150 both ways.
        button->setPosition(rect.origin);
        scene->addChild(button);
        // Areas are offered a touch in the order of registration, so the order of the addButton
        // calls matters in the tests with overlapping buttons.
        scene->registerTouchArea(button);
        m_recorder->watch(button, name);
        return button;
    }

    const Calls& calls() const { return m_recorder->calls; }

    engine::Ref<ButtonRecorder> m_recorder;
    ClaimingScene* scene = nullptr; // a child of the running scene
};

TEST_F(SceneTest, TheAreaRegisteredFirstTakesAnOverlappingTouch)
{
    addButton("first", {0, 0, 100, 100});
    Button* second = addButton("second", {50, 50, 100, 100});
    // The point (75, 75) lies in both buttons, 0 to 100 and 50 to 150. The one added later would
    // be drawn on top, yet the one registered first gets the press.
    touchBegin({75, 75});
    EXPECT_NE(scene->getPressedTouchArea(), second);
    touchEnd({75, 75});
    EXPECT_EQ(calls(), (Calls{"down first", "up first"}));
    EXPECT_EQ(scene->getPressedTouchArea(), nullptr);
}

TEST_F(SceneTest, ASecondFingerIsNotOfferedToTheAreas)
{
    addButton("a", {0, 0, 100, 100});
    addButton("b", {200, 0, 100, 100});
    touchBegin({50, 50}, 0);
    EXPECT_TRUE(scene->isOneTouch());
    // The second finger lands squarely on "b", but with another finger already down the base does
    // not look at its areas, hence the false in `taken`.
    touchBegin({250, 50}, 1);
    EXPECT_EQ(scene->getTouchCount(), 2);
    EXPECT_FALSE(scene->isOneTouch());
    touchEnd({50, 50}, 0);
    // The first finger to end sets the count from 2 straight to 0, not to 1. The end of the second
    // finger then calls nothing.
    EXPECT_EQ(scene->getTouchCount(), 0);
    touchEnd({250, 50}, 1);

    EXPECT_EQ(scene->taken, (std::vector<bool>{true, false}));
    EXPECT_EQ(calls(), (Calls{"down a", "up a"}));
}

TEST_F(SceneTest, AFingerThatLeavesCancelsOnceAndStillCountsWhenItEndsInside)
{
    addButton("a", {0, 0, 100, 100});
    touchBegin({50, 50});
    // The area ends at x = 100, so the moves to 150 and 160 are outside, and the expected list
    // holds two cancels. The area stays pressed all the same: a finger that is back at (50, 50)
    // when it ends still gives the "up".
    touchMove({150, 50});
    touchMove({160, 50});
    touchMove({50, 50});
    touchEnd({50, 50});
    EXPECT_EQ(calls(), (Calls{"down a", "cancel a", "cancel a", "up a"}));
}

TEST_F(SceneTest, AFingerThatEndsOutsideCallsNothingOnRelease)
{
    addButton("a", {0, 0, 100, 100});
    touchBegin({50, 50});
    // The finger ends outside without a move in between, so there is neither a cancel nor an "up",
    // but the pressed area is still cleared.
    touchEnd({150, 50});
    EXPECT_EQ(calls(), (Calls{"down a"}));
    EXPECT_EQ(scene->getPressedTouchArea(), nullptr);
}

TEST_F(SceneTest, ATouchOutsideEveryAreaPressesNothing)
{
    addButton("a", {0, 0, 100, 100});
    touchBegin({300, 300});
    EXPECT_EQ(scene->getPressedTouchArea(), nullptr);
    // The area is picked when the finger goes down. Ending inside "a" does not press it
    // afterwards.
    touchEnd({50, 50});
    EXPECT_EQ(scene->taken, (std::vector<bool>{false}));
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(scene->getTouchCount(), 0);
}

TEST_F(SceneTest, ADisabledAreaTakesTheTouchAndDoesNothing)
{
    Button* disabled = addButton("disabled", {0, 0, 100, 100});
    addButton("under", {0, 0, 100, 100});
    // Disabling does not unregister the button. It is still first in line and takes the touch, so
    // "under", at the same place, hears nothing.
    disabled->disable();
    touchBegin({50, 50});
    EXPECT_EQ(scene->getPressedTouchArea(), disabled);
    touchMove({150, 50});
    touchEnd({50, 50});
    EXPECT_EQ(scene->taken, (std::vector<bool>{true}));
    EXPECT_TRUE(calls().empty());
}

TEST_F(SceneTest, ACancelledTouchResetsTheCountAndLeavesThePressedArea)
{
    Button* a = addButton("a", {0, 0, 100, 100});
    touchBegin({50, 50});
    touchCancel({50, 50});
    EXPECT_EQ(scene->getTouchCount(), 0);
    // A cancelled touch differs from an ended one here: the count returns to 0, but the pressed
    // area is not cleared.
    EXPECT_EQ(scene->getPressedTouchArea(), a);
}

TEST_F(SceneTest, AnUnregisteredAreaIsNoLongerOffered)
{
    Button* a = addButton("a", {0, 0, 100, 100});
    addButton("b", {0, 0, 100, 100});
    // The button stays a child of the scene and loses only its place among the areas, so the touch
    // falls to "b".
    scene->unregisterTouchArea(a);
    touchBegin({50, 50});
    touchEnd({50, 50});
    // With no areas left the second tap adds nothing, and the list holds just the pair from the
    // first.
    scene->clearTouchAreas();
    touchBegin({50, 50});
    touchEnd({50, 50});
    EXPECT_EQ(calls(), (Calls{"down b", "up b"}));
}

TEST_F(SceneTest, AFreezeStopsEverythingThatRanAndTheThawResumesExactlyThat)
{
    int ticks = 0;
    int panelTicks = 0;
    engine::Node* walker = engine::Node::create();
    scene->addChild(walker);
    walker->schedule("tick", [&](float) { ++ticks; });
    walker->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    engine::Node* paused = engine::Node::create();
    scene->addChild(paused);
    paused->schedule("tick", [&](float) { ++ticks; });
    // This node stops before the freeze. The thaw has to leave it alone, so the scene must know
    // which nodes were running when it froze.
    paused->pauseSchedulerAndActions();
    stepFrames(1);

    scene->deactivateDelegates();
    // Added after the freeze and therefore not part of it, as a panel over a stopped battle would
    // be: 10 frames give 10 ticks.
    engine::Node* panel = engine::Node::create();
    scene->addChild(panel);
    panel->schedule("tick", [&](float) { ++panelTicks; });
    const int frozenTicks = ticks;
    const float frozenX = walker->getPosition().x;
    stepFrames(10);
    EXPECT_EQ(ticks, frozenTicks);
    EXPECT_EQ(walker->getPosition().x, frozenX);
    EXPECT_EQ(panelTicks, 10);

    scene->activateDelegates();
    // A second thaw must change nothing. One frame later the count has grown by exactly 1, the
    // walker's tick; a woken `paused` would have made it 2.
    scene->activateDelegates();
    stepFrames(1);
    EXPECT_EQ(ticks, frozenTicks + 1); // the target paused before the freeze stays paused
    EXPECT_GT(walker->getPosition().x, frozenX);
}

TEST_F(SceneTest, ASecondFreezeBeforeTheThawStillThawsEverything)
{
    int ticks = 0;
    int panelTicks = 0;
    engine::Node* walker = engine::Node::create();
    scene->addChild(walker);
    walker->schedule("tick", [&](float) { ++ticks; });
    scene->deactivateDelegates();
    engine::Node* panel = engine::Node::create();
    scene->addChild(panel);
    panel->schedule("tick", [&](float) { ++panelTicks; });
    // The walker was stopped by the first freeze and the panel is stopped by this one. The second
    // must add to what the first remembered and not replace it, or the walker would stay still
    // after the thaw.
    scene->deactivateDelegates();
    stepFrames(2);
    // Neither counter can go below 0, so a sum of 0 means that both stood still.
    EXPECT_EQ(ticks + panelTicks, 0);

    // A single thaw undoes both freezes: two frames give each node two ticks.
    scene->activateDelegates();
    stepFrames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(panelTicks, 2);
}

TEST_F(SceneTest, RemovalReleasesTheAreas)
{
    // The test holds its own reference, so the button outlives the removal and its count can still
    // be read.
    engine::Ref<Button> a = addButton("a", {0, 0, 100, 100});
    const unsigned held = a->refCount();
    // This may destroy the scene, so `scene` must not be used after it.
    scene->removeFromParentAndCleanup(true);
    EXPECT_LT(a->refCount(), held);
}

} // namespace
