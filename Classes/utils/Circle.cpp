/*
 * Keeps a centre, radius, colour and segment count and hands them to the renderer at each draw.
 * The shorter create overloads pass defaults down to the longest one, which runs init.
 */
#include "utils/Circle.h"

#include "engine/render/Renderer.h"

namespace {
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr std::uint32_t kDefaultSegments = 50;
}

Circle* Circle::create()
{
    return create({0, 0}, 0);
}

Circle* Circle::create(engine::Vec2 center, float radius)
{
    return create(center, radius, kWhite, kDefaultSegments);
}

Circle* Circle::create(engine::Vec2 center, float radius, const engine::Color4B& color,
                       std::uint32_t segments)
{
    return engine::createAutoreleased<Circle>(center, radius, color, segments);
}

bool Circle::init(engine::Vec2 center, float radius, const engine::Color4B& color, std::uint32_t segments)
{
    if (!engine::Layer::init()) return false;
    // The values go through the virtual setters, the same way later changes do; none of them does
    // more than store its value.
    setCenter(center);
    setRadius(radius);
    setColor(color);
    setSegments(segments);
    setAnchorPoint({0, 0});
    return true;
}

engine::Vec2 Circle::getCenter() const { return m_center; }
void Circle::setCenter(engine::Vec2 center) { m_center = center; }
float Circle::getRadius() const { return m_radius; }
void Circle::setRadius(float radius) { m_radius = radius; }
engine::Color4B Circle::getColor() const { return m_color; }
void Circle::setColor(const engine::Color4B& color) { m_color = color; }
std::uint32_t Circle::getSegments() const { return m_segments; }
void Circle::setSegments(std::uint32_t segments) { m_segments = segments; }

void Circle::draw(engine::Renderer& renderer, const engine::AffineTransform& world)
{
    // Everything is read afresh here, so a changed radius or colour shows at the next draw without
    // rebuilding anything. The centre is relative to the node, and world carries it to the screen.
    renderer.drawCircle(world, m_center, m_radius, 0, m_segments, false,
                        engine::Color4F::from(m_color), 1);
}
