#pragma once

#include <cstdint>
#include <memory>

#include "autoplay/Hand.h"
#include "autoplay/PlayerKind.h"

/// Makes the built-in player's hands, so that the hand's interface names none of its kinds.
class HandFactory {
public:
    /// The hand for `kind`; `seed` makes a person's hand repeat its misses.
    static std::unique_ptr<Hand> make(PlayerKind kind, std::uint32_t seed);
};
