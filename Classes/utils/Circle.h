/*
 * Declares a layer that draws a ring around a centre of its own, separate from the node's
 * position, with each property open to overriding through virtual accessors.
 */
#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

/// A circle outline.
class Circle : public engine::Layer {
public:
    /// Centre (0, 0), radius 0, white, 50 segments.
    static Circle* create();
    /// White, 50 segments.
    static Circle* create(engine::Vec2 center, float radius);
    static Circle* create(engine::Vec2 center, float radius, const engine::Color4B& color,
                          std::uint32_t segments);
    bool init(engine::Vec2 center, float radius, const engine::Color4B& color, std::uint32_t segments);

    virtual engine::Vec2 getCenter() const;
    virtual void setCenter(engine::Vec2 center);
    virtual float getRadius() const;
    virtual void setRadius(float radius);
    virtual engine::Color4B getColor() const;
    // Declaring this name hides the setColor overloads inherited from Node, so the using
    // declaration is needed to keep them callable on a Circle.
    virtual void setColor(const engine::Color4B& color);
    using engine::Node::setColor;
    virtual std::uint32_t getSegments() const;
    virtual void setSegments(std::uint32_t segments);

    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;

private:
    engine::Vec2 m_center;
    float m_radius = 0;
    engine::Color4B m_color;
    // Matches the default of the short create overloads; init overwrites it with the count it is
    // given.
    std::uint32_t m_segments = 50;
};
