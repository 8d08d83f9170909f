#pragma once

#include "engine/core/Color.h"

/// Colours of the shops' texts on the dark stone of the background.
struct ShopColors {
    static constexpr engine::Color3B kTitle{255, 204, 92};
    static constexpr engine::Color3B kText{226, 230, 238};
    static constexpr engine::Color3B kNeed{255, 150, 110};
};
