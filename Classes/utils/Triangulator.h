#pragma once

#include "utils/Vector2d.h"

/// Triangles of a simple polygon given in either winding order, in O(n log n) time.
class Triangulator {
public:
    /// Three vertices per triangle, each triangle counter-clockwise. Repeated points and
    /// points on a straight edge are dropped first; fewer than three corners give nothing.
    /// A polygon that crosses itself gives some triangles, not its cover.
    static Vector2dList triangulate(const Vector2dList& polygon);
    /// Positive for a counter-clockwise polygon (y up).
    static float signedArea(const Vector2dList& polygon);
};
