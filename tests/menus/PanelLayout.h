#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
} // namespace engine

/// Where a node placed by the game (anchored at its bottom-left corner) lies in its parent.
engine::Rect placedRect(const engine::Node* node);
/// Where a menu item lies in the menu's parent.
engine::Rect itemRect(const engine::Node* item);
