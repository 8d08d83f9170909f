#pragma once

#include <cstdint>
#include <vector>

#include "battle/GameStatus.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
} // namespace engine

class Turret;

/// What a player from outside the scene (the built-in player, the keys and pads, the
/// application pausing it) reads of a running battle and may do to it.
class PlayedBattle {
public:
    virtual GameStatus getGameStatus() const = 0;
    /// False while a panel holds the battle.
    virtual bool getActive() const = 0;
    virtual std::int64_t getStage() const = 0;
    virtual std::int64_t getLevelScore() const = 0;
    /// Wall energy left at the end of the stage, in percent.
    virtual int getLife() const = 0;
    virtual Turret* getTurret() const = 0;
    /// Fingers on the battle now.
    virtual int getTouchCount() const = 0;
    /// Screen boxes of the battle's visible buttons (spells, pause): a touch there is no aim.
    virtual std::vector<engine::Rect> buttonBoxes() const = 0;
    /// True while an enemy's bullet is in the air.
    virtual bool enemyBulletsFly() const = 0;
    /// Puts a node into the battle's layer `tag` (a `LayerTag`).
    virtual void addChildByTag(int tag, engine::Node* node) = 0;
    /// Ends every touch interaction at once.
    virtual void stopActions() = 0;

protected:
    ~PlayedBattle() = default;
};
