/*
 * Keeps a rectangle as a node with four corners and draws them filled or as a closed outline.
 * setRect keeps the rect, corners, position and size in step; colour and fill flag are plain
 * values read at each draw.
 */
#include "utils/Rectangle.h"

#include "engine/render/Renderer.h"

namespace {
constexpr engine::Color4B kWhite{255, 255, 255, 255};
}

Rectangle* Rectangle::create(const engine::Rect& rect)
{
    return create(rect, kWhite, true);
}

Rectangle* Rectangle::create(const engine::Rect& rect, const engine::Color4B& color, bool solid)
{
    return engine::createAutoreleased<Rectangle>(rect, color, solid);
}

bool Rectangle::init(const engine::Rect& rect, const engine::Color4B& color, bool solid)
{
    if (!engine::Layer::init()) return false;
    setRect(rect);
    setAnchorPoint({0, 0});
    setColor(color);
    setIsSolid(solid);
    return true;
}

engine::Rect Rectangle::getRect() const { return m_rect; }

void Rectangle::setRect(const engine::Rect& rect)
{
    m_rect = rect;
    const float w = rect.size.width;
    const float h = rect.size.height;
    // Corners run counter-clockwise and leave the origin out, because the node's position carries
    // it; adding it here would shift the shape twice. A rect at (10, 20), 30 wide and 5 high, gets
    // (30, 5) as its third corner.
    m_vertices[0] = {0, 0};
    m_vertices[1] = {w, 0};
    m_vertices[2] = {w, h};
    m_vertices[3] = {0, h};
    setPosition(rect.origin);
    setContentSize(rect.size);
}

bool Rectangle::getIsSolid() const { return m_isSolid; }
void Rectangle::setIsSolid(bool solid) { m_isSolid = solid; }
engine::Color4B Rectangle::getColor() const { return m_color; }
void Rectangle::setColor(const engine::Color4B& color) { m_color = color; }

bool Rectangle::containsPoint(engine::Vec2 point) const
{
    // Tests the stored rect, so `point` is in the parent's coordinates.
    return m_rect.containsPoint(point);
}

bool Rectangle::containsRect(const engine::Rect& other) const
{
    return m_rect.intersectsRect(other);
}

void Rectangle::draw(engine::Renderer& renderer, const engine::AffineTransform& world)
{
    const engine::Color4F color = engine::Color4F::from(m_color);
    if (m_isSolid)
        renderer.drawSolidPolygon(world, m_vertices, 4, color);
    else
        renderer.drawPolyline(world, m_vertices, 4, true, color, 1);
}
