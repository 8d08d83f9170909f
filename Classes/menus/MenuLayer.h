#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "menus/MenuItem.h"
#include "menus/SceneItem.h"

/// A layer that builds engine menus from descriptors. The layer is the target of every item it
/// builds, so each descriptor's selector must be a method of the layer's own class.
class MenuLayer : public engine::Layer {
public:
    using SceneItems = std::vector<engine::Ref<SceneItem>>;
    using MenuItems = std::vector<engine::Ref<MenuItem>>;

    /// One item per descriptor, in order, each cut from its frame of `sheetName` into
    /// `columns` by `rows` tiles (normal, selected, disabled) and sized to the design `size`;
    /// the item's tag is the descriptor's id. Null when `items` is empty.
    engine::Menu* initMenu(const char* sheetName, const SceneItems& items, int columns, int rows,
                           engine::Size size);
    /// The same with a separate frame for the pressed look of each item, and no disabled look.
    engine::Menu* initMenu(const char* sheetName, const MenuItems& items, engine::Size size);

private:
    void appendItem(engine::Menu*& menu, engine::MenuItem* item, const SceneItem& descriptor);
};
