#pragma once

#include "menus/BottomMenu.h"

/// The bar shown on the shade under the battle panels. Its sound toggle sits beside the share
/// links at the left, under the wall, where the battle has no control: a tap meant for a spell
/// in the moment a panel comes up lands on nothing.
class BottomSceneMenu : public BottomMenu {
public:
    /// A new autoreleased bar built into `parent`; null on failure.
    static BottomSceneMenu* create(engine::Node* parent);
    bool init(engine::Node* parent);
};
