#pragma once

#include "shell/TiledSpriteButton.h"

namespace engine {
class Label;
}

/// The battle's speed button in the top band, a round stone like the pause button: shows
/// "1x", "2x" or "3x" and steps to the next game speed when tapped.
class SpeedButton : public TiledSpriteButton {
public:
    /// Anchored at its lower-left corner; null when its picture is missing.
    static SpeedButton* create();
    bool init() override;

    void cycle(engine::Object* sender);
    /// While on screen it follows the speed however it changes (the settings have it too).
    void onEnter() override;
    void onExit() override;
    engine::Label* getLabel() const { return m_label; }

private:
    void showSpeed();

    engine::Label* m_label = nullptr; // a child of the button
};
