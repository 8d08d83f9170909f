#pragma once

#include <memory>

#include "controls/PlayerControls.h"
#include "engine/core/Geometry.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "support/BattleFixture.h"

/// A headless battle played with keys: the controls hear the director's keys, and each frame
/// runs them first, as the application does.
class ControlsTest : public BattleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Frames with the controls' work before each.
    void play(int frames);
    void press(engine::Key key, int frames = 2);
    void release(engine::Key key, int frames = 2);
    /// Moves the mouse pointer to a point in scene coordinates.
    void pointAt(engine::Vec2 scenePoint);

    std::unique_ptr<PlayerControls> m_controls;
};
