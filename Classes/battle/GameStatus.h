#pragma once

#include <cstdint>

/// Where a stage stands; both endings are final until the next stage start.
enum GameStatus : std::int32_t {
    GameStatusPlaying = 0,
    GameStatusWon = 1,
    GameStatusLost = 2,
};
