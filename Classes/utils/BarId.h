#pragma once

#include <cstdint>

/// Frame colour of a gauge; each names a frame of "bars.plist".
enum BarId : std::int32_t {
    BarBlue = 0,
    BarGreen = 1,
    BarRed = 2,
    BarYellow = 3,
};
