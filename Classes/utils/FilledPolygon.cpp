#include "utils/FilledPolygon.h"

#include "engine/runtime/Director.h"
#include "utils/Triangulator.h"

FilledPolygon* FilledPolygon::create(const Vector2dList& points, engine::Texture2D* texture)
{
    return engine::createAutoreleased<FilledPolygon>(points, texture);
}

bool FilledPolygon::init(const Vector2dList& points, engine::Texture2D* texture)
{
    if (!Node::init()) return false;
    m_texture = texture;
    if (texture) {
        texture->setAntiAliasTexParameters();
        texture->setRepeat(true);
        setContentSize(texture->getContentSize());
    }
    setPoints(points);
    return true;
}

void FilledPolygon::setPoints(const Vector2dList& points)
{
    m_triangles = Triangulator::triangulate(points);
}

engine::Vec2 FilledPolygon::texCoordFor(const Vector2d& p) const
{
    float scale = engine::Director::instance().getContentScaleFactor();
    float width = float(m_texture->getPixelsWide());
    return {p.x * scale / width, 1 - p.y * scale / width};
}

void FilledPolygon::draw(engine::Renderer& renderer, const engine::AffineTransform& world)
{
    if (!m_texture || m_triangles.empty() || m_texture->getPixelsWide() == 0) return;
    engine::Color4B color{m_color.r, m_color.g, m_color.b, m_opacity};
    m_vertices.clear();
    for (const Vector2d& p : m_triangles) {
        m_vertices.push_back({world.apply({p.x, p.y}), texCoordFor(p), color});
    }
    // Our textures are never premultiplied, so plain source-alpha blending applies.
    renderer.drawTriangles(m_texture.get(), m_vertices.data(), int(m_vertices.size()),
                           engine::BlendMode::Alpha);
}
