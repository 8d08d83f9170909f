#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "menus/MenuItemToggle.h"
#include "shell/Selector.h"
#include "shell/SpriteUtility.h"

/// Builds menu items of kind `Item` (an engine sprite item) from tiles of kind `TileSprite`.
template <typename Item, typename TileSprite>
class TiledMenuItem {
public:
    using Tiles = std::vector<engine::Ref<TileSprite>>;

    /// A new autoreleased item: tile 0 normal, tile 1 selected, tile 2 (if any) disabled, each
    /// sized to the design `size`. Activating it calls `selector` on `target` with the item.
    static Item* init(const Tiles& tiles, engine::Size size, engine::Object* target,
                      Selector selector)
    {
        if (tiles.size() < 2) return nullptr;
        TileSprite* disabled = tiles.size() >= 3 ? sized(tiles[2], size) : nullptr;
        return makeItem(sized(tiles[0], size), sized(tiles[1], size), disabled, target, selector);
    }

    /// A toggle of the two halves of the image file `fileName` (tile 0 shown first).
    static MenuItemToggle* createToggle(const char* fileName, engine::Size size,
                                        engine::Object* target, Selector selector)
    {
        Tiles tiles = SpriteUtility::initFromFile(fileName, 2, 1);
        if (tiles.size() < 2) return nullptr;
        Item* first = makeItem(sized(tiles[0], size), nullptr, nullptr, target, selector);
        Item* second = makeItem(sized(tiles[1], size), nullptr, nullptr, target, selector);
        return MenuItemToggle::createWithTarget(target, selector, first, second);
    }

    /// A new autoreleased item of the given images (selected and disabled may be null).
    static Item* makeItem(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                          engine::Object* target, Selector selector)
    {
        auto callback = [target, selector](engine::Object* sender) {
            callSelector(target, selector, sender);
        };
        return engine::createAutoreleased<Item>(normal, selected, disabled, callback);
    }

private:
    static TileSprite* sized(TileSprite* sprite, engine::Size size)
    {
        SpriteUtility::sizeSpriteProp(sprite, size);
        return sprite;
    }
};

/// Items over sheet frames (panels, title screen, sound toggle).
using TiledSpriteMenuItem = TiledMenuItem<engine::MenuItemSprite, engine::Sprite>;
/// Items of the image-file kind (upgrade scenes).
using TiledImageMenuItem = TiledMenuItem<engine::MenuItemImage, engine::Sprite>;
