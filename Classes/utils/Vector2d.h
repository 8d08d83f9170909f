#pragma once

#include <vector>

#include "engine/core/Geometry.h"

/// A point of two floats, as the sweep and the polygon fill keep them in their point lists:
/// the engine's point, so that lists go to the renderer as they are.
using Vector2d = engine::Vec2;

using Vector2dList = std::vector<Vector2d>;
