#pragma once

#include "engine/core/Geometry.h"
#include "shell/Button.h"

namespace engine {
class Label;
}

/// The battle's speed button in the top band: shows "1x", "2x" or "3x" and steps to the next
/// game speed when tapped.
class SpeedButton : public Button {
public:
    /// A button of `size` (the pause button's), anchored at its lower-left corner.
    static SpeedButton* create(const engine::Size& size);
    bool init(const engine::Size& size);

    void cycle(engine::Object* sender);
    engine::Label* getLabel() const { return m_label; }

private:
    void showSpeed();

    engine::Label* m_label = nullptr; // a child of the button
};
