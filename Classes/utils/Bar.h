#pragma once

#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "utils/BarId.h"

class Rectangle;

/// A horizontal gauge: a nine-slice frame, a back strip, and a fill strip whose width is a
/// fraction of the full width. Anchored at its bottom-left corner.
class Bar : public engine::Node {
public:
    /// `size` in pixels; the bar starts full.
    static Bar* create(BarId id, const engine::Size& size, const engine::Color4B& leftColor,
                       const engine::Color4B& backColor);
    bool init(BarId id, const engine::Size& size, const engine::Color4B& leftColor,
              const engine::Color4B& backColor);

    virtual engine::Color4B getLeftColor() const;
    /// Takes effect only for strips built afterwards.
    virtual void setLeftColor(const engine::Color4B& color);
    virtual engine::Color4B getBackColor() const;
    /// Also recolours the strip on show.
    virtual void setBackColor(const engine::Color4B& color);

    /// Rebuilds the frame and strips for another colour, then shows `fraction`.
    void updateBar(BarId id, float fraction);
    /// Fill width = `fraction` of the full width; not clamped.
    virtual void updateBar(float fraction);

    Rectangle* getFill() const { return m_fill; }
    float getFullWidth() const { return m_fullWidth; }
    static float deltaLine() { return mDeltaLine; }

protected:
    Rectangle* m_fill = nullptr; // child of the bar

private:
    BarId m_barId = BarBlue;
    engine::Node* m_frame = nullptr; // child of the bar
    Rectangle* m_back = nullptr;     // child of the bar, under the fill
    float m_fullWidth = 0;
    engine::Color4B m_leftColor;
    engine::Color4B m_backColor;

    static std::map<int, std::string> mBars;
    static float mDeltaLine;
};
