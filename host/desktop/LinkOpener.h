#pragma once

#include <string>

/// Opens web links through SDL_OpenURL, which hands the link to the desktop's opener as one
/// argument on every platform: no shell ever reads it.
class LinkOpener {
public:
    /// Asks the desktop to open `url` and returns at once; false (nothing started) for a link
    /// that is not http or https, or when the opener cannot be started.
    static bool open(const std::string& url);
};
