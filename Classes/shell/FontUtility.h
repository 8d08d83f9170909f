#pragma once

#include <string>

#include "engine/scene/Label.h"

/// Labels in the game's one font with their text taken from the localization table.
class FontUtility {
public:
    static constexpr const char* kFontFile = "font/helveticaneueltstdbd.ttf";

    /// A label of `localizedString(key)` at `size` pixels (already scaled), left- and
    /// top-aligned, anchored at (0, 0), not yet added to a parent.
    static engine::Label* create(const std::string& key, float size);
    /// Sets the text to the localized format of `key` filled with `value` (one "%s").
    static void update(engine::Label* label, const std::string& key, const std::string& value);
};
