#pragma once

#include "battle/GameStatus.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
} // namespace engine

class Magic;
class Turret;

/// What the first battle's hints watch of the battle they explain.
class HintedBattle {
public:
    /// Puts a node into the battle's layer `tag` (a `LayerTag`).
    virtual void addChildByTag(int tag, engine::Node* node) = 0;
    virtual engine::Rect getBattleArea() const = 0;
    virtual Turret* getTurret() const = 0;
    virtual int getKills() const = 0;
    /// The spell a tap on its button armed; null when none.
    virtual Magic* getArmedMagic() const = 0;
    /// False while a panel holds the battle.
    virtual bool getActive() const = 0;
    virtual GameStatus getGameStatus() const = 0;
    /// The node the hints' timer runs on; it ends with the battle.
    virtual engine::Node* timerHost() = 0;

protected:
    ~HintedBattle() = default;
};
