#pragma once

#include <cstdint>

/// The three spells; also the id of each spell's button descriptor.
enum MagicButtonId : std::uint32_t {
    MagicButtonStrike = 0,
    MagicButtonStop = 1,
    MagicButtonShield = 2,
};
