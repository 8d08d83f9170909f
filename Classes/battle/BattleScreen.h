#pragma once

#include "battle/GameStatus.h"
#include "engine/core/Geometry.h"

/// What a stage's world asks of, and reports to, the scene that shows it.
class BattleScreen {
public:
    /// The free field, where enemies walk: it depends on the HUD the scene lays out.
    virtual engine::Rect getBattleArea() const = 0;
    /// Counts one kill worth `coins`; the last kill of the stage wins it.
    virtual void updateStatistics(int coins) = 0;
    /// The stage ended; only the first ending counts.
    virtual void gameComplete(GameStatus status) = 0;

protected:
    ~BattleScreen() = default;
};
