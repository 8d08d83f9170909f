#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "shell/Selector.h"

namespace engine {
class Menu;
class MenuItem;
class Object;
class Sprite;
} // namespace engine

/// The buttons and coin pictures the parts of the shops are made of.
class ShopButtons {
public:
    /// A button of "buttons.plist" with the word of its frame, calling `selector` on `target`,
    /// anchored at its bottom-left corner.
    static engine::MenuItem* button(const char* frameName, engine::Object* target, Selector selector);
    /// A button of "buttons.plist" at `designSize` with the word of `wordKey` drawn on it.
    static engine::MenuItem* wordButton(const char* frameName, const std::string& wordKey, engine::Size designSize,
                                        engine::Object* target, Selector selector);
    /// The size of a button of "buttons.plist" on screen.
    static engine::Size buttonSize();
    static engine::Menu* menuOf(const std::vector<engine::MenuItem*>& items, engine::Vec2 position);
    /// The coin picture at its size on screen.
    static engine::Sprite* coinSprite();
};
