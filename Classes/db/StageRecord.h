#pragma once

#include <cstdint>
#include <string>

/// One of the player's local records as stored: its kind ("best_stage", "most_kills",
/// "fastest_win", "coins_earned"), the stage of a fastest win (0 for the others), its value (a stage, kills, milliseconds of game time or
/// coins) and the day it was set ("2026-12-23").
struct StageRecord {
    std::string kind;
    std::int64_t stage = 0;
    std::int64_t value = 0;
    std::string date;

    bool operator==(const StageRecord&) const = default;
};
