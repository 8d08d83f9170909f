#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

/// A flat-colour rectangle, filled or outlined, drawn in its own coordinates.
class Rectangle : public engine::Layer {
public:
    /// `rect` in the parent's coordinates; white, filled.
    static Rectangle* create(const engine::Rect& rect);
    static Rectangle* create(const engine::Rect& rect, const engine::Color4B& color, bool solid = true);
    bool init(const engine::Rect& rect, const engine::Color4B& color, bool solid);

    virtual engine::Rect getRect() const;
    /// Also moves the node to the rect's origin and gives it the rect's size.
    virtual void setRect(const engine::Rect& rect);
    virtual bool getIsSolid() const;
    virtual void setIsSolid(bool solid);
    virtual engine::Color4B getColor() const;
    virtual void setColor(const engine::Color4B& color);
    using engine::Node::setColor;

    bool containsPoint(engine::Vec2 point) const;
    /// True when `other` overlaps the rect (touching edges included), not only when inside.
    bool containsRect(const engine::Rect& other) const;

    const engine::Vec2* getVertices() const { return m_vertices; }
    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;

private:
    engine::Vec2 m_vertices[4];
    engine::Rect m_rect;
    bool m_isSolid = true;
    engine::Color4B m_color;
};
