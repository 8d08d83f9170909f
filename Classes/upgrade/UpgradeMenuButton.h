#pragma once

#include "shell/TiledSpriteButton.h"

/// A two-tile button of the upgrade scenes (normal, selected; no disabled look) whose
/// activation selects it: it shows its selected tile and calls its down selector, as a touch
/// going down on it would.
class UpgradeMenuButton : public TiledSpriteButton {
public:
    /// Enables the button, shows the selected tile and calls the down selector.
    void activate() override;
    /// Marks the button disabled; the tiles stay as they are.
    void disable() override;
};
