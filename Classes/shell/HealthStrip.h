#pragma once

#include "engine/core/Color.h"

/// The colours of health strips (the wall's and the enemies'): the part lost shows `usual`,
/// or, with high-contrast strips chosen in the settings, a strong red that no fill colour
/// resembles.
class HealthStrip {
public:
    static engine::Color4B lostColor(const engine::Color4B& usual);
};
