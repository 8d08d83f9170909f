#pragma once

#include <optional>

#include "engine/core/Geometry.h"

class Enemy;

/// The built-in player's finger in battle: what it decides to do, the hand turns into where
/// the finger is and when it acts. Times are seconds of battle time, rising by the frame.
class Hand {
public:
    virtual ~Hand() = default;

    /// Where the finger rests this frame to fire at `target` (null: nothing to fire at);
    /// none lifts it.
    virtual std::optional<engine::Vec2> aim(Enemy* target, double now) = 0;
    /// Whether to cast `spell` now; `helps` tells whether it would help now. True once per
    /// decision: the next call starts weighing anew.
    virtual bool castNow(unsigned spell, bool helps, double now) = 0;
    /// Where a touch meant for `point` (scene coordinates) lands.
    virtual engine::Vec2 land(engine::Vec2 point) = 0;
    /// Forgets the stage: its enemies and its chances.
    virtual void reset() = 0;

protected:
    /// The middle of the enemy's picture, where a hand aims.
    static engine::Vec2 centreOf(const Enemy* enemy);
};
