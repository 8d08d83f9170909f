#pragma once

#include "menus/BottomMenu.h"

/// The bar shown on the shade under the battle panels.
class BottomSceneMenu : public BottomMenu {
public:
    /// A new autoreleased bar built into `parent`; null on failure.
    static BottomSceneMenu* create(engine::Node* parent);
};
