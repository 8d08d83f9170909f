#pragma once

#include <string>

#include "support/HeadlessFixture.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

class UpgradeScene;
class SkillMenuButton;
class TurretMenuButton;

/// A headless director with a fresh copy of the packaged database (migrated), the picture
/// registry and the screen metrics, ready to run the upgrade scenes. The test changes the
/// database through SQL of its own before it opens a scene.
class UpgradeSceneTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void execute(const std::string& sql) const;
    int queryInt(const std::string& sql) const;

    /// Runs `scene` and steps one frame; returns its game layer.
    template <typename Layer>
    Layer* run(engine::Scene* scene)
    {
        return dynamic_cast<Layer*>(start(scene));
    }
    /// The layer of the scene running after the next frame.
    engine::Node* runningLayer();

    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4);

    /// Scrolls the tree or row so that `node`, a child of its container, is in the middle.
    void reveal(UpgradeScene* scene, const engine::Node* node);

    SkillMenuButton* skillButton(UpgradeScene* scene, int id) const;
    TurretMenuButton* turretButton(UpgradeScene* scene, int id) const;

private:
    engine::Node* start(engine::Scene* scene);
};
