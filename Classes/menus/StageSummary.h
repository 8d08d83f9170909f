#pragma once

#include <cstdint>

/// What the end panels show of a finished stage.
struct StageSummary {
    std::int64_t stage = 0;
    int kills = 0;
    int life = 0; // wall energy left, in percent
    std::int64_t coins = 0; // earned by the stage
};
