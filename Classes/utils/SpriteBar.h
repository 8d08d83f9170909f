#pragma once

#include "utils/Bar.h"

namespace engine {
class Sprite;
} // namespace engine

/// A gauge with a marker picture riding on the end of its fill.
class SpriteBar : public Bar {
public:
    /// `marker` is the resource id of the marker picture.
    static SpriteBar* create(int marker, BarId id, const engine::Size& size,
                             const engine::Color4B& leftColor, const engine::Color4B& backColor);
    bool init(int marker, BarId id, const engine::Size& size, const engine::Color4B& leftColor,
              const engine::Color4B& backColor);

    void updateBar(float fraction) override;
    using Bar::updateBar;
    /// Centres the marker on the fill's width, resting on the bar's bottom edge.
    void setSpritePosition();

    engine::Sprite* getSprite() const { return m_sprite; }

private:
    engine::Sprite* m_sprite = nullptr; // child of the bar
};
