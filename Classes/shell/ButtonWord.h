#pragma once

#include <string>

namespace engine {
class MenuItemSprite;
class Node;
} // namespace engine

/// Button words, drawn at run time in the game's font on the button's art (which carries no
/// letters), so that they follow the language.
class ButtonWord {
public:
    /// The key of the word on the button cut from the frame `frameName`: "btn_replay.png" and
    /// "menu_replay.png" give "button.replay".
    static std::string keyOfFrame(const std::string& frameName);
    /// Writes the localized text of `key` on each look of `item` (normal, pressed, disabled),
    /// centred and shrunk to fit when long; a key without text writes nothing.
    static void write(engine::MenuItemSprite* item, const std::string& key);
    /// The same with a text of its own (a value such as "2x" or a language's name).
    static void writeText(engine::MenuItemSprite* item, const std::string& text);
    /// Draws every word on the items of `menu` as small as the smallest of them, so that a row
    /// of buttons reads evenly.
    static void evenOut(engine::Node* menu);
};
