#pragma once

class BattleWorld;

/// The battle's per-frame hit test of turret bullets against enemies, run by the current
/// stage's world.
class CollisionDetector {
public:
    /// Schedules the test on the world's timer host every frame.
    static void initialize(BattleWorld* world);
    /// The frame's time is not needed: bullets carry their own positions.
    static void checkTurretBulletEnemy(float dt);

    static constexpr const char* kScheduleKey = "checkTurretBulletEnemy";
};
