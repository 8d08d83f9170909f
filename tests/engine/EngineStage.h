#pragma once

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessFixture.h"

/// A headless test with a running scene, so that nodes added to `stage()` run their timers
/// and actions from the next frame on.
class EngineStage : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_stage = engine::Scene::create();
        engine::Director::instance().runWithScene(m_stage);
        m_framesBefore = engine::Director::instance().frameCount();
    }

    /// The frame being run, counted from 1 in this test.
    long long frame() const { return engine::Director::instance().frameCount() - m_framesBefore + 1; }

    engine::Scene* stage() const { return m_stage; }

    /// A new node in the running scene.
    engine::Node* addNode()
    {
        engine::Node* node = engine::Node::create();
        m_stage->addChild(node);
        return node;
    }

    /// Frames run until `node` has no action left (at most `limit`).
    int framesUntilIdle(engine::Node* node, int limit = 600)
    {
        int frames = 0;
        while (node->numberOfRunningActions() > 0 && frames < limit) {
            stepFrames(1);
            ++frames;
        }
        return frames;
    }

private:
    engine::Scene* m_stage = nullptr; // the director runs it
    long long m_framesBefore = 0;
};
