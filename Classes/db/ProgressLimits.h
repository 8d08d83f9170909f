#pragma once

#include <algorithm>
#include <cstdint>

/// The game's caps on the numbers it keeps. The start-up check refuses a stored value outside
/// them, and sums that could pass them saturate, so no count can wrap however long one plays.
namespace ProgressLimits {

/// Nine digits: what the coin labels of the shop and the end panel have room for.
constexpr std::int64_t kMaxCoins = 999'999'999;
constexpr std::int64_t kMaxStage = 999'999'999;
/// A skill's value, limit and step; a million keeps every product the battle makes of them
/// (times a turret's factor) far inside 32 bits.
constexpr std::int64_t kMaxSkillValue = 1'000'000;
constexpr std::int64_t kMaxAbilityFactor = 1'000;

/// `value + amount`, held to [0, cap]. Both are at most a cap, so the sum itself cannot wrap.
constexpr std::int64_t addCapped(std::int64_t value, std::int64_t amount, std::int64_t cap)
{
    return std::clamp<std::int64_t>(value + amount, 0, cap);
}

} // namespace ProgressLimits
