#pragma once

#include <vector>

/// A point of two floats, as the sweep and the polygon fill keep them in their point lists.
struct Vector2d {
    float x = 0;
    float y = 0;

    constexpr Vector2d() = default;
    constexpr Vector2d(float x_, float y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Vector2d&) const = default;
};

using Vector2dList = std::vector<Vector2d>;
