#pragma once

#include <string>

#include "support/BattleFixture.h"

#include "engine/core/Ref.h"
#include "menus/PanelBinding.h"
#include "shell/Scene.h"

namespace engine {
class Node;
class Scene;
} // namespace engine


struct StageFigures {
    int stage, kills, life, coins;
};

/// A battle stand-in for the panels: a scene base with the menu container layer, a timer that
/// counts its ticks and a node walking to the right, so a test can see time stand still.
class BattleStandIn : public Scene {
public:
    static constexpr float kTickInterval = 0.25f;
    static constexpr float kWalkSpeed = 100; // pixels per second

    static BattleStandIn* create();
    bool init() override;

    int ticks() const { return m_ticks; }
    float walked() const;
    engine::Node* menuContainer() const;
    /// The panels bound to this stand-in, without figures or a replay.
    PanelBinding binding();

private:
    int m_ticks = 0;
    engine::Node* m_walker = nullptr; // a child of the layer
};

/// Every manager of the launch on a fresh database and fresh preferences, for each test.
class MenuTest : public BattleTest {
protected:
    void TearDown() override;

    /// Runs a new battle stand-in as the running scene and binds it to the panels.
    BattleStandIn* runBattle();
    /// Runs `layer` as the only child of a new running scene.
    void runLayer(engine::Node* layer);
    /// Makes `scene` the running scene and runs a frame of it.
    void runScene(engine::Scene* scene);
    /// The panels bound to `battle` as to a finished stage with these figures.
    static PanelBinding finishedBattle(BattleStandIn* battle, const StageFigures& figures);
    /// The game layer of the running scene (its only child); null without one.
    engine::Node* runningLayer() const;
};
