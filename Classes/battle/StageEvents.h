#pragma once

#include "battle/GameStatus.h"

/// What a stage's world reports to the scene that shows it.
class StageEvents {
public:
    /// Counts one kill worth `coins`; the last kill of the stage wins it.
    virtual void updateStatistics(int coins) = 0;
    /// The stage ended; only the first ending counts.
    virtual void gameComplete(GameStatus status) = 0;

protected:
    ~StageEvents() = default;
};
