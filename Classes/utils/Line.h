/*
 * A layer that keeps its own end points, colour and width and draws them with the world transform
 * it is handed.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

/// A straight segment.
class Line : public engine::Layer {
public:
    /// White, 1 point wide.
    static Line* create(engine::Vec2 from, engine::Vec2 to);
    /// `width` in points; stored in pixels (times the content scale factor).
    static Line* create(engine::Vec2 from, engine::Vec2 to, const engine::Color4B& color, float width);
    bool init(engine::Vec2 from, engine::Vec2 to, const engine::Color4B& color, float width);

    virtual engine::Vec2 getFromPoint() const;
    virtual void setFromPoint(engine::Vec2 from);
    virtual engine::Vec2 getToPoint() const;
    virtual void setToPoint(engine::Vec2 to);
    virtual engine::Color4B getColor() const;
    // Declaring this overload hides the base class's setColor, so the using line below brings that
    // back.
    virtual void setColor(const engine::Color4B& color);
    using engine::Node::setColor;
    virtual float getLineWidth() const;
    // Takes pixels, unlike `create`: the value reaches the renderer unscaled.
    virtual void setLineWidth(float width);

    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;

private:
    engine::Vec2 m_from;
    engine::Vec2 m_to;
    engine::Color4B m_color;
    // In pixels; init overwrites this default.
    float m_lineWidth = 1;
};
