/*
 * Builds a segment node from two end points, a colour and a width. Both create overloads lead to
 * init, which stores the values through the setters. The setters only assign, so a change shows at
 * the next draw, where the renderer gets the current values.
 */
#include "utils/Line.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"

namespace {
constexpr engine::Color4B kWhite{255, 255, 255, 255};
}

Line* Line::create(engine::Vec2 from, engine::Vec2 to)
{
    return create(from, to, kWhite, 1);
}

Line* Line::create(engine::Vec2 from, engine::Vec2 to, const engine::Color4B& color, float width)
{
    return engine::createAutoreleased<Line>(from, to, color, width);
}

bool Line::init(engine::Vec2 from, engine::Vec2 to, const engine::Color4B& color, float width)
{
    if (!engine::Layer::init()) return false;
    setFromPoint(from);
    setToPoint(to);
    setColor(color);
    // Scaled here only: setLineWidth stores what it is given. With a scale factor of 2, a width of
    // 3 is kept as 6.
    setLineWidth(width * engine::Director::instance().getContentScaleFactor());
    setAnchorPoint({0, 0});
    return true;
}

engine::Vec2 Line::getFromPoint() const { return m_from; }
void Line::setFromPoint(engine::Vec2 from) { m_from = from; }
engine::Vec2 Line::getToPoint() const { return m_to; }
void Line::setToPoint(engine::Vec2 to) { m_to = to; }
engine::Color4B Line::getColor() const { return m_color; }
void Line::setColor(const engine::Color4B& color) { m_color = color; }
float Line::getLineWidth() const { return m_lineWidth; }
void Line::setLineWidth(float width) { m_lineWidth = width; }

void Line::draw(engine::Renderer& renderer, const engine::AffineTransform& world)
{
    renderer.drawLine(world, m_from, m_to, engine::Color4F::from(m_color), m_lineWidth);
}
