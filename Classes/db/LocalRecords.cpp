/*
 * Turns the end of a stage into updated local records. It reads the stored records once, compares
 * the result with them, gathers the changes and hands them over in a single save. The kinds newly
 * set stay in `mLastSet` until the next stage end or `forgetLastSet`.
 */
#include "db/LocalRecords.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "db/DBManager.h"
#include "db/ProgressLimits.h"

std::vector<std::string> LocalRecords::mLastSet;

namespace {

// A linear search by kind and stage; kinds that are not kept per stage use stage 0.
std::optional<StageRecord> stored(const std::vector<StageRecord>& records, const char* kind, std::int64_t stage = 0)
{
    for (const StageRecord& record : records)
        if (record.kind == kind && record.stage == stage) return record;
    return std::nullopt;
}

} // namespace

std::vector<std::string> LocalRecords::stageEnded(const StageEnd& end, const std::string& today)
{
    const std::vector<StageRecord> records = DBManager::fetchStageRecords();
    std::vector<StageRecord> changed;
    std::vector<std::string> set;
    const auto beat = [&](const char* kind, std::int64_t stage, std::int64_t value) {
        changed.push_back({kind, stage, value, today});
        set.emplace_back(kind);
    };
    if (end.won) {
        const auto best = stored(records, kBestStage);
        // Strict comparisons here and below: a tie keeps the older record and its date.
        if (!best || end.stage > best->value) beat(kBestStage, 0, end.stage);
        const auto fastest = stored(records, kFastestWin, end.stage);
        if (!fastest || end.milliseconds < fastest->value) beat(kFastestWin, end.stage, end.milliseconds);
    }
    const auto kills = stored(records, kMostKills);
    if (end.kills > 0 && (!kills || end.kills > kills->value)) beat(kMostKills, 0, end.kills);
    const auto coins = stored(records, kCoinsEarned);
    // Bypasses `beat` so the sum is saved but not announced. It saturates: 999999990 plus 20 gives
    // 999999999.
    if (end.coins > 0)
        changed.push_back({kCoinsEarned, 0,
                           ProgressLimits::addCapped(coins ? coins->value : 0, end.coins, ProgressLimits::kMaxCoins), today});
    DBManager::saveStageRecords(changed);
    mLastSet = set;
    return set;
}

std::string LocalRecords::todayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}
