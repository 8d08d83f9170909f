#pragma once

#include "engine/scene/MenuItem.h"
#include "shell/Selector.h"

/// A two-state item: each activation shows the other sub-item, then calls the selector.
class MenuItemToggle : public engine::MenuItemToggle {
public:
    /// A new autoreleased toggle showing `first`.
    static MenuItemToggle* createWithTarget(engine::Object* target, Selector selector,
                                            engine::MenuItem* first, engine::MenuItem* second);
};
