#pragma once

class GameScene;

/// The battle's per-frame hit test of turret bullets against enemies.
class CollisionDetector {
public:
    /// Fresh bullet and enemy lists, and the test scheduled on the scene every frame.
    static void initialize(GameScene* scene);
    /// The frame's time is not needed: bullets carry their own positions.
    static void checkTurretBulletEnemy(float dt);
    static void cleanup();

    static constexpr const char* kScheduleKey = "checkTurretBulletEnemy";
};
