#include "engine/runtime/Director.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessFixture.h"

using engine::Director;
using engine::Layer;
using engine::Scene;
using engine::Vec2;

namespace {

// Writes what it hears into a shared log.
class LogLayer : public Layer {
public:
    static LogLayer* create(std::string* log)
    {
        auto* layer = engine::createAutoreleased<LogLayer>();
        layer->m_log = log;
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return layer;
    }
    bool touchBegan(engine::Touch* touch) override
    {
        m_where = touch->getLocation();
        *m_log += "touch ";
        return true;
    }
    void keyBackClicked() override { *m_log += "back "; }
    Vec2 m_where;

private:
    std::string* m_log = nullptr;
};

// Marks its own end, to see when the pool lets it go.
class Probe : public engine::Object {
public:
    explicit Probe(bool* freed) : m_freed(freed) {}
    ~Probe() override { *m_freed = true; }

private:
    bool* m_freed;
};

Scene* sceneWith(Layer* layer)
{
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

class DirectorTest : public HeadlessTest {
protected:
    Director& director = Director::instance();
    std::string log;
};

} // namespace

TEST_F(DirectorTest, FrameDeliversInputThenRunsTimersThenDrainsThePool)
{
    LogLayer* layer = LogLayer::create(&log);
    bool freed = false;
    layer->schedule("tick", [&](float) {
        log += "tick ";
        (new Probe(&freed))->autorelease();
        EXPECT_FALSE(freed);
    });
    director.runWithScene(sceneWith(layer));

    director.queueTouch(engine::TouchPhase::Began, 0, {30, 20});
    director.queueBackKey();
    EXPECT_EQ(log, "") << "queued input waits for the frame";
    stepFrames(1);
    EXPECT_EQ(log, "touch back tick ");
    EXPECT_TRUE(freed) << "autoreleased objects go at the end of the frame";
    // Window points are y down; the scene's are y up.
    EXPECT_EQ(layer->m_where, Vec2(30, director.getWinSize().height - 20));
}

TEST_F(DirectorTest, ReplaceSceneSwapsAtTheNextFrameAndCleansTheOldOne)
{
    LogLayer* first = LogLayer::create(&log);
    Scene* firstScene = sceneWith(first);
    engine::Ref<Scene> keepFirst(firstScene);
    int ticks = 0;
    first->schedule("tick", [&](float) { ++ticks; });
    first->runAction(engine::DelayTime::create(10));
    director.runWithScene(firstScene);
    EXPECT_EQ(director.getRunningScene(), firstScene) << "the first scene starts at once";

    Scene* second = sceneWith(LogLayer::create(&log));
    director.replaceScene(second);
    EXPECT_EQ(director.getRunningScene(), firstScene);
    EXPECT_TRUE(first->isRunning()) << "the caller finishes on the old scene";

    stepFrames(1);
    EXPECT_EQ(director.getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(first->isScheduled("tick"));
    EXPECT_EQ(first->numberOfRunningActions(), 0u);
    EXPECT_EQ(ticks, 0);

    pressBack();
    EXPECT_EQ(log, "back ") << "only the running scene hears the back key";
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsButFramesGoOn)
{
    Layer* layer = Layer::create();
    int ticks = 0;
    layer->schedule("tick", [&](float) { ++ticks; });
    layer->runAction(engine::MoveTo::create(1, {60, 0}));
    director.runWithScene(sceneWith(layer));

    stepFrames(30);
    director.pause();
    const long long frames = director.frameCount();
    stepFrames(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_FLOAT_EQ(layer->getPosition().x, 30);
    EXPECT_EQ(director.frameCount(), frames + 30);

    director.resume();
    stepFrames(30);
    EXPECT_EQ(ticks, 60);
    EXPECT_FLOAT_EQ(layer->getPosition().x, 60);
}

TEST_F(DirectorTest, PopToNothingDropsRunningAndPendingScenesAndQueuedInput)
{
    LogLayer* layer = LogLayer::create(&log);
    engine::Ref<Layer> keep(layer);
    director.runWithScene(sceneWith(layer));
    director.replaceScene(Scene::create());
    director.queueBackKey();
    director.end();

    director.popToNothing();
    stepFrames(1);
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_FALSE(layer->isRunning());
    EXPECT_FALSE(director.isEnding());
    EXPECT_EQ(log, "");
}

TEST_F(DirectorTest, ReplacingWithNothingOrTheRunningSceneKeepsIt)
{
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    director.replaceScene(nullptr);
    director.replaceScene(scene);
    stepFrames(1);
    EXPECT_EQ(director.getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
}
