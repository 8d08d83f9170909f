#pragma once

#include "utils/Vector2d.h"

/// Ear clipping of a simple polygon given in either winding order.
class Triangulator {
public:
    /// Three vertices per triangle, each triangle counter-clockwise. Repeated points and
    /// points on a straight edge are dropped first; fewer than three corners give nothing.
    static Vector2dList triangulate(const Vector2dList& polygon);
    /// Positive for a counter-clockwise polygon (y up).
    static float signedArea(const Vector2dList& polygon);
};
