#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/scene/Texture2D.h"

namespace engine {

namespace {

double nowMs()
{
    return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

Color4B toBytes(Color4F c)
{
    auto channel = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_BlendMode sdlBlend(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

double triangleArea(const Vertex& a, const Vertex& b, const Vertex& c)
{
    const Vec2 ab = b.position - a.position, ac = c.position - a.position;
    return std::fabs(double(ab.x) * double(ac.y) - double(ab.y) * double(ac.x)) * 0.5;
}

bool outside(const Vertex* vertices, int count, Size window)
{
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    return x1 <= 0 || y1 <= 0 || x0 >= window.width || y0 >= window.height;
}

Rect intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

} // namespace

Renderer::Renderer(SDL_Renderer* target, Size windowSize) : m_target(target), m_windowSize(windowSize) {}

Renderer::~Renderer() = default;

void Renderer::beginFrame(Color4B clear)
{
    m_drawCalls = 0;
    m_triangles = 0;
    m_pixels = 0;
    m_rasterMs = 0;
    m_batchMs = nowMs(); // the frame's start until endFrame turns it into a duration
    m_clips.clear();
    m_xy.clear();
    m_uv.clear();
    m_colors.clear();
    m_batchTexture = nullptr;
    m_batchTexelForPixel = true;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(m_target, &scaleX, &scaleY); // not 1 in a resized or high-DPI window
    m_outputTexelForPixel = scaleX == 1 && scaleY == 1;
    SDL_RenderSetClipRect(m_target, nullptr);
    SDL_SetRenderDrawColor(m_target, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_target);
}

void Renderer::endFrame()
{
    flush();
    const double start = nowMs();
    SDL_RenderFlush(m_target);
    m_rasterMs += nowMs() - start;
    // Batch time is everything else since beginFrame: walking the scene and building vertices.
    m_batchMs = nowMs() - m_batchMs - m_rasterMs;
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int count, BlendMode blend)
{
    // What lies wholly outside the window (enemies waiting beyond its edge) costs nothing and
    // breaks no batch.
    if ((texture && !texture->native()) || clippedAway() || count == 0 || outside(vertices, count, m_windowSize))
        return;
    if (texture != m_batchTexture || blend != m_batchBlend) {
        flush();
        m_batchTexture = texture;
        m_batchBlend = blend;
    }
    for (int i = 0; i + 2 < count; i += 3) {
        m_pixels += triangleArea(vertices[i], vertices[i + 1], vertices[i + 2]);
        m_batchTexelForPixel = m_batchTexelForPixel && texture && texelForPixel(vertices + i);
    }
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        m_xy.push_back(v.position.x);
        m_xy.push_back(m_windowSize.height - v.position.y); // SDL's y grows downward
        m_uv.push_back(v.texCoord.x);
        m_uv.push_back(v.texCoord.y);
        int packed;
        static_assert(sizeof(packed) == sizeof(SDL_Color));
        const SDL_Color color{v.color.r, v.color.g, v.color.b, v.color.a};
        std::memcpy(&packed, &color, sizeof(packed));
        m_colors.push_back(packed);
    }
}

void Renderer::flush()
{
    const int vertices = int(m_colors.size());
    if (vertices == 0) return;
    const double start = nowMs();
    SDL_Texture* native = m_batchTexture ? m_batchTexture->native() : nullptr;
    const bool nearest = m_nearestWhereTexelForPixel && m_batchTexelForPixel && m_outputTexelForPixel;
    if (native && m_batchTexture->samplesNearest() != nearest) {
        SDL_RenderFlush(m_target); // what is queued with the texture keeps its sampling
        m_batchTexture->setSamplesNearest(nearest);
    }
    if (native) SDL_SetTextureBlendMode(native, sdlBlend(m_batchBlend));
    else SDL_SetRenderDrawBlendMode(m_target, sdlBlend(m_batchBlend));
    SDL_RenderGeometryRaw(m_target, native, m_xy.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(m_colors.data()), sizeof(int),
                          m_uv.data(), 2 * sizeof(float), vertices, nullptr, 0, 0);
    m_rasterMs += nowMs() - start;
    ++m_drawCalls;
    m_triangles += vertices / 3;
    m_xy.clear();
    m_uv.clear();
    m_colors.clear();
    m_batchTexelForPixel = true;
}

// Whether the triangle puts each texel of its texture on one pixel, edges on whole pixels:
// one texture offset at all three corners, a whole number of pixels. Smooth filtering then
// reads each texel at its centre, which is what the nearest texel gives.
bool Renderer::texelForPixel(const Vertex* triangle) const
{
    const float width = float(m_batchTexture->getPixelsWide()), height = float(m_batchTexture->getPixelsHigh());
    const auto offset = [&](const Vertex& v) {
        return Vec2(v.position.x - v.texCoord.x * width, m_windowSize.height - v.position.y - v.texCoord.y * height);
    };
    constexpr float kTolerance = 1e-3f;
    const Vec2 first = offset(triangle[0]);
    if (std::fabs(first.x - std::round(first.x)) > kTolerance || std::fabs(first.y - std::round(first.y)) > kTolerance)
        return false;
    for (int i = 1; i < 3; ++i) {
        const Vec2 other = offset(triangle[i]);
        if (std::fabs(other.x - first.x) > kTolerance || std::fabs(other.y - first.y) > kTolerance) return false;
    }
    return true;
}

void Renderer::drawSolidPolygon(const AffineTransform& world, const Vec2* points, int count, Color4F color)
{
    if (count < 3) return;
    const Color4B c = toBytes(color);
    std::vector<Vertex> fan;
    fan.reserve(std::size_t(count - 2) * 3);
    const Vec2 first = world.apply(points[0]);
    for (int i = 1; i + 1 < count; ++i) {
        fan.push_back({first, {}, c});
        fan.push_back({world.apply(points[i]), {}, c});
        fan.push_back({world.apply(points[i + 1]), {}, c});
    }
    drawTriangles(nullptr, fan.data(), int(fan.size()));
}

void Renderer::drawPolyline(const AffineTransform& world, const Vec2* points, int count, bool closed,
                            Color4F color, float lineWidth)
{
    for (int i = 0; i + 1 < count; ++i) drawLine(world, points[i], points[i + 1], color, lineWidth);
    if (closed && count > 2) drawLine(world, points[count - 1], points[0], color, lineWidth);
}

void Renderer::drawLine(const AffineTransform& world, Vec2 from, Vec2 to, Color4F color, float lineWidth)
{
    // A quad of the line's width in window pixels, as a GL line of that width would cover.
    const Vec2 a = world.apply(from), b = world.apply(to);
    const Vec2 along = b - a;
    const float length = along.length();
    if (length == 0) return;
    const Vec2 normal = Vec2(-along.y, along.x) * (std::max(lineWidth, 1.f) * 0.5f / length);
    const Color4B c = toBytes(color);
    const Vertex quad[6] = {{a - normal, {}, c}, {b - normal, {}, c}, {a + normal, {}, c},
                            {a + normal, {}, c}, {b - normal, {}, c}, {b + normal, {}, c}};
    drawTriangles(nullptr, quad, 6);
}

void Renderer::drawCircle(const AffineTransform& world, Vec2 center, float radius, float angle,
                          unsigned segments, bool lineToCenter, Color4F color, float lineWidth)
{
    if (segments == 0) return;
    std::vector<Vec2> points;
    points.reserve(segments + 1);
    const float step = 2 * float(M_PI) / float(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float t = angle + step * float(i);
        points.push_back(center + Vec2(std::cos(t), std::sin(t)) * radius);
    }
    if (lineToCenter) points.push_back(center);
    drawPolyline(world, points.data(), int(points.size()), true, color, lineWidth);
}

void Renderer::pushClip(const Rect& windowRect)
{
    flush();
    const Rect normalized(windowRect.minX(), windowRect.minY(), windowRect.maxX() - windowRect.minX(),
                          windowRect.maxY() - windowRect.minY());
    m_clips.push_back(m_clips.empty() ? normalized : intersection(normalized, m_clips.back()));
    applyClip();
}

void Renderer::popClip()
{
    if (m_clips.empty()) return;
    flush();
    m_clips.pop_back();
    applyClip();
}

bool Renderer::clippedAway() const
{
    return !m_clips.empty() && (m_clips.back().size.width <= 0 || m_clips.back().size.height <= 0);
}

void Renderer::applyClip()
{
    // SDL reads an empty rectangle as "no clip"; drawTriangles drops what an empty clip hides.
    if (m_clips.empty() || clippedAway()) {
        SDL_RenderSetClipRect(m_target, nullptr);
        return;
    }
    const Rect& clip = m_clips.back();
    const SDL_Rect rect{int(std::lround(clip.minX())), int(std::lround(m_windowSize.height - clip.maxY())),
                        int(std::lround(clip.size.width)), int(std::lround(clip.size.height))};
    SDL_RenderSetClipRect(m_target, &rect);
}

} // namespace engine
