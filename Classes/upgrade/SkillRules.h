#pragma once

#include <cstdint>
#include <optional>

#include "db/DBSkill.h"

/// The rules of buying skill upgrades, apart from the scene that shows them.
class SkillRules {
public:
    /// Prices double after each upgrade while they are at most this; dearer ones stay.
    static constexpr int kDoublingLimit = 100000;

    /// True when one more step would pass the limit in the step's direction (a negative
    /// limit never is reached) or the game's cap on skill values.
    static bool isAtMaximum(const DBSkill& skill);
    /// True when the skill stands at its level limit and the skill it depends on is below the
    /// depend level. `required` is that skill, none when it is not stored (never blocks).
    static bool isBlocked(const DBSkill& skill, const std::optional<DBSkill>& required);
    /// The price of the upgrade after one bought at `price`.
    static std::int64_t nextPrice(std::int64_t price);
};
