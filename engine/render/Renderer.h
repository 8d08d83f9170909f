#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Sprite.h"

struct SDL_Renderer;

namespace engine {

class Texture2D;

/// A vertex in window space (pixels, y up), with texture coordinates in [0, 1] and a colour.
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

/// Collects textured triangles and draws each run of one texture and blend mode with one
/// `SDL_RenderGeometry` call. Shapes (lines, polygons, circles) are triangles without texture.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* target, Size windowSize);
    ~Renderer();

    void beginFrame(Color4B clear = {0, 0, 0, 255});
    void endFrame();

    /// Adds triangles (three vertices each) to the batch.
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int count,
                       BlendMode blend = BlendMode::Alpha);
    /// Points in node coordinates, mapped by `world`.
    void drawSolidPolygon(const AffineTransform& world, const Vec2* points, int count, Color4F color);
    void drawPolyline(const AffineTransform& world, const Vec2* points, int count, bool closed,
                      Color4F color, float lineWidth = 1);
    void drawLine(const AffineTransform& world, Vec2 from, Vec2 to, Color4F color, float lineWidth = 1);
    void drawCircle(const AffineTransform& world, Vec2 center, float radius, float angle,
                    unsigned segments, bool lineToCenter, Color4F color, float lineWidth = 1);

    /// Clips drawing to a window-space rectangle (nested clips intersect).
    void pushClip(const Rect& windowRect);
    void popClip();

    /// Whether batches that put texels on pixels one to one sample the nearest texel (the
    /// default: the same colours as filtering, for less); off, every picture is filtered.
    void setNearestWhereTexelForPixel(bool nearest) { m_nearestWhereTexelForPixel = nearest; }

    /// Sends the batch to SDL now.
    void flush();
    int drawCallsThisFrame() const { return m_drawCalls; }
    int trianglesThisFrame() const { return m_triangles; }
    /// Pixels filled this frame: the area of every triangle drawn (parts outside the window or
    /// the clip count too; the clear does not).
    double pixelsThisFrame() const { return m_pixels; }
    double batchMsThisFrame() const { return m_batchMs; }
    double rasterMsThisFrame() const { return m_rasterMs; }
    SDL_Renderer* native() const { return m_target; }

private:
    void applyClip();
    bool clippedAway() const;
    bool texelForPixel(const Vertex* triangle) const;


    SDL_Renderer* m_target;
    Size m_windowSize;
    std::vector<Rect> m_clips;
    Texture2D* m_batchTexture = nullptr;
    BlendMode m_batchBlend = BlendMode::Alpha;
    bool m_batchTexelForPixel = true; // every triangle of the batch maps texels onto pixels
    bool m_outputTexelForPixel = true; // points are output pixels
    bool m_nearestWhereTexelForPixel = true;
    std::vector<float> m_xy;
    std::vector<float> m_uv;
    std::vector<int> m_colors;
    int m_drawCalls = 0;
    int m_triangles = 0;
    double m_pixels = 0;
    double m_batchMs = 0;
    double m_rasterMs = 0;
};

} // namespace engine
