#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"
#include "utils/Vector2d.h"

/// Draws a picture clipped to a simple polygon. Points are in the picture's own coordinates
/// (origin at its bottom-left corner); the polygon is triangulated once per `setPoints`.
class FilledPolygon : public engine::Node {
public:
    static FilledPolygon* create(const Vector2dList& points, engine::Texture2D* texture);
    bool init(const Vector2dList& points, engine::Texture2D* texture);

    /// Replaces the polygon and triangulates it again at once.
    void setPoints(const Vector2dList& points);
    /// Replaces the polygon with one whose first point sees every other (a pie slice from its
    /// centre, a convex shape): a fan from that point, in time linear in the points.
    void setFanPoints(const Vector2dList& points);
    /// Shows the whole picture as the upright bands that hold its visible pixels, which leaves
    /// its transparent corners out.
    void setWholePicture();
    engine::Texture2D* getTexture() const { return m_texture.get(); }
    /// Triangle corners in picture coordinates, three per triangle.
    const Vector2dList& getTriangles() const { return m_triangles; }
    /// The texture coordinates of the picture point `p`: both axes scale by the width, so a
    /// square picture maps exactly.
    engine::Vec2 texCoordFor(const Vector2d& p) const;

    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;

private:
    engine::Ref<engine::Texture2D> m_texture;
    Vector2dList m_triangles;
    std::vector<engine::Vertex> m_vertices; // reused between frames
};
