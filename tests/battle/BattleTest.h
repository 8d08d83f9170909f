#pragma once

#include <string>

#include "support/HeadlessFixture.h"
#include "battle/EnemyData.h"
#include "battle/GameScene.h"
#include "db/DBSkillId.h"
#include "engine/core/Ref.h"

class Enemy;

/// A battle on the 480 by 320 design screen (every design length is a pixel) over a fresh copy
/// of the packaged progress database. `startBattle()` runs a stage and empties its battlefield,
/// so that each test places the enemies it needs.
class BattleTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Stored progress and skills, written before the stage starts.
    static void storeStatus(int stage, int coins);
    static void storeSkillValue(DBSkillId id, int value);
    static int storedStage();
    static int storedCoins();

    /// A running stage with no enemy, no wave timer and the hit test scheduled.
    GameScene* startBattle();
    GameScene* scene() const { return m_scene; }

    /// A kind with the soldier's pictures; energy, coins and move time as given.
    static engine::Ref<EnemyData> kind(float energy, int coins, float moveTime = 10, float fireDelay = 2);
    /// An enemy released on the battlefield in lane `laneY`, stopping at `targetX`.
    Enemy* releaseEnemy(EnemyData* kind, float laneY, float targetX);
    /// An enemy standing still at `position`: neither walking nor firing.
    Enemy* placeEnemy(EnemyData* kind, engine::Vec2 position);

    /// Children of a battle layer (or of the enemy layer's sub-layer).
    std::size_t layerSize(int tag) const;
    std::size_t enemySubLayerSize(int subTag) const;

private:
    GameScene* m_scene = nullptr; // the running scene owns it
};
