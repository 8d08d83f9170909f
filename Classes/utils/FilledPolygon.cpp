/*
 * Fills a shape with a repeating texture. The shape is held as a flat list of points, three to a
 * triangle, which setPoints, setFanPoints and setWholePicture each replace entirely. draw then
 * turns each point into a vertex with its world position, texture coordinate and colour, so a new
 * shape or colour shows at the next draw.
 */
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
        // Texture coordinates run past 0 to 1 when the shape is larger than the picture, and
        // repeating tiles it there.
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

void FilledPolygon::setFanPoints(const Vector2dList& points)
{
    m_triangles.clear();
    // Each step joins the first point to the next edge, which suits a convex outline. Comparing i
    // + 1 with the size avoids subtracting from an unsigned zero, so fewer than three points give
    // no triangles.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vector2d& a = points[0];
        const Vector2d& b = points[i];
        const Vector2d& c = points[i + 1];
        // Twice the signed area: (0, 0), (4, 0), (0, 3) gives 12 and keeps its order, while the
        // last two swapped give -12 and are swapped back.
        const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (turn == 0) continue; // adds no area
        m_triangles.push_back(a); // each triangle counter-clockwise, as the triangulator gives them
        m_triangles.push_back(turn > 0 ? b : c);
        m_triangles.push_back(turn > 0 ? c : b);
    }
}

void FilledPolygon::setWholePicture()
{
    m_triangles.clear();
    if (!m_texture) return;
    const engine::Size picture = m_texture->getContentSize();
    for (const engine::Rect& band : m_texture->visibleBands(engine::Rect({0, 0}, picture))) {
        // Bands are given from the top; points have their origin at the bottom.
        const float x0 = band.minX(), x1 = band.maxX();
        // In a picture 100 high, a band from 10 to 40 below the top becomes 60 to 90 above the
        // bottom.
        const float y0 = picture.height - band.maxY(), y1 = picture.height - band.minY();
        // bl, br, tl, tl, br, tr: counter-clockwise, and an upright quad to the renderer.
        m_triangles.insert(m_triangles.end(), {{x0, y0}, {x1, y0}, {x0, y1}, {x0, y1}, {x1, y0}, {x1, y1}});
    }
}

engine::Vec2 FilledPolygon::texCoordFor(const Vector2d& p) const
{
    // Points are scaled to pixels before the division: at scale 2, the point (64, 0) on a texture
    // 256 pixels wide maps to (0.5, 1). The texture must exist and have a width, which draw checks
    // beforehand.
    float scale = engine::Director::instance().getContentScaleFactor();
    float width = float(m_texture->getPixelsWide());
    return {p.x * scale / width, 1 - p.y * scale / width};
}

void FilledPolygon::draw(engine::Renderer& renderer, const engine::AffineTransform& world)
{
    if (!m_texture || m_triangles.empty() || m_texture->getPixelsWide() == 0) return;
    engine::Color4B color{m_color.r, m_color.g, m_color.b, m_opacity};
    // The vertex list is a member refilled at each draw, so its storage can be reused.
    m_vertices.clear();
    for (const Vector2d& p : m_triangles) {
        m_vertices.push_back({world.apply(p), texCoordFor(p), color});
    }
    // Our textures are never premultiplied, so plain source-alpha blending applies.
    renderer.drawTriangles(m_texture.get(), m_vertices.data(), int(m_vertices.size()),
                           engine::BlendMode::Alpha);
}
