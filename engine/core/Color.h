/*
 * Plain colour values with 8-bit or float channels, opaque white unless set otherwise.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    // Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2; the float divisor avoids integer division.
    static constexpr Color4F from(Color4B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
};

namespace colors {
inline constexpr Color3B White{255, 255, 255};
inline constexpr Color3B Black{0, 0, 0};
} // namespace colors

} // namespace engine
