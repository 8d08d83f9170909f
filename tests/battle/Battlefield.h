#pragma once

#include <cstdint>

#include <string>

#include "support/BattleFixture.h"
#include "battle/EnemyData.h"
#include "battle/GameScene.h"
#include "engine/core/Ref.h"

class Enemy;

/// A battle on the 480 by 320 design screen (every design length is a pixel) whose
/// battlefield each test fills with the enemies it needs.
class BattlefieldTest : public BattleTest {
protected:
    /// Stored progress, written before the stage starts.
    static void storeStatus(std::int64_t stage, std::int64_t coins);
    static std::int64_t storedStage();
    static std::int64_t storedCoins();

    /// A running stage with no enemy, no wave timer and the hit test scheduled.
    GameScene* startEmptyBattle();
    GameScene* scene() const { return m_scene; }

    /// A kind with the soldier's pictures; energy, coins and move time as given.
    static EnemyData kind(float energy, int coins, float moveTime = 10, float fireDelay = 2);
    /// An enemy released on the battlefield in lane `laneY`, stopping at `targetX`.
    Enemy* releaseEnemy(const EnemyData& kind, float laneY, float targetX);
    /// An enemy standing still at `position`: neither walking nor firing.
    Enemy* placeEnemy(const EnemyData& kind, engine::Vec2 position);

    /// Children of a battle layer (or of the enemy layer's sub-layer).
    std::size_t layerSize(int tag) const;
    std::size_t enemySubLayerSize(int subTag) const;

private:
    GameScene* m_scene = nullptr; // the running scene owns it
};
