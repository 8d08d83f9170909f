#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
} // namespace engine

class Bullet;
class Enemy;
class Wall;

/// What the battle's actors (enemies, the turret, the wall, the wave builder) see of their
/// stage: where to put themselves, the wall, the field, and what to report.
class BattleContext {
public:
    /// Puts a battle object into the layer `tag` (a `LayerTag`).
    virtual void addChildByTag(int tag, engine::Node* node) = 0;
    /// Puts an enemy part into the enemy layer's sub-layer `subTag` (an `EnemySubLayerTag`).
    virtual void addChildByTag(int tag, int subTag, engine::Node* node) = 0;
    /// The node the stage's timers and timed sequences run on; they end with the stage.
    virtual engine::Node* timerHost() const = 0;
    /// Null once the stage is torn down.
    virtual Wall* getWall() const = 0;
    /// Where enemies walk: right of the wall, above the status bars, below the banner.
    virtual engine::Rect getBattleArea() const = 0;
    virtual std::int64_t getStage() const = 0;
    /// False once the stage is won or lost.
    virtual bool isPlaying() const = 0;
    virtual float getEnergyBarHeight() const = 0;
    virtual float getEnergyBarY() const = 0;

    /// An enemy entered the battlefield: it can be hit from now on.
    virtual void addEnemy(Enemy* enemy) = 0;
    /// An enemy was destroyed, worth `coins`.
    virtual void enemyKilled(int coins) = 0;
    /// The wall's energy ran out: the stage is lost.
    virtual void wallFell() = 0;
    /// A turret bullet took off; it is tested against the enemies until it lands or hits.
    virtual void addTurretBullet(Bullet* bullet) = 0;
    /// A turret bullet ends its flight, at its target or in an enemy; it leaves its layer.
    virtual void removeTurretBullet(Bullet* bullet) = 0;

protected:
    ~BattleContext() = default;
};
