#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/StageRecord.h"

/// The player's local records, kept in the progress database: the best stage won, the most
/// kills in a stage, the fastest win of each stage and the coins earned in all.
class LocalRecords {
public:
    static constexpr const char* kBestStage = "best_stage";
    static constexpr const char* kMostKills = "most_kills";
    static constexpr const char* kFastestWin = "fastest_win";
    static constexpr const char* kCoinsEarned = "coins_earned";

    /// How a stage ended.
    struct StageEnd {
        std::int64_t stage = 0;
        bool won = false;
        int kills = 0;
        std::int64_t coins = 0;
        std::int64_t milliseconds = 0; // game time from the stage's start to its end
    };

    /// Stores what the stage beat, dated `today`, and adds its coins to those earned; the kinds
    /// it newly set (the coins earned, a sum, are no record to announce).
    static std::vector<std::string> stageEnded(const StageEnd& end, const std::string& today = todayText());
    /// The kinds the last stage end set, for the level complete panel.
    static const std::vector<std::string>& lastSet() { return mLastSet; }
    static void forgetLastSet() { mLastSet.clear(); }
    /// The local date, "2026-12-23".
    static std::string todayText();

private:
    static std::vector<std::string> mLastSet;
};
