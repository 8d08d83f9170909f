#include "engine/render/Renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_opengl.h>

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

double polygonArea(const std::vector<Vec2>& polygon)
{
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        twice += double(p.x) * double(q.y) - double(q.x) * double(p.y);
    }
    return std::fabs(twice) * 0.5;
}

// The area of the triangle inside `bounds`: only what reaches the window is filled.
double areaInside(const Vertex& a, const Vertex& b, const Vertex& c, const Rect& bounds)
{
    const auto [lowX, highX] = std::minmax({a.position.x, b.position.x, c.position.x});
    const auto [lowY, highY] = std::minmax({a.position.y, b.position.y, c.position.y});
    if (lowX >= bounds.minX() && highX <= bounds.maxX() && lowY >= bounds.minY() && highY <= bounds.maxY()) {
        const Vec2 ab = b.position - a.position, ac = c.position - a.position;
        return std::fabs(double(ab.x) * double(ac.y) - double(ab.y) * double(ac.x)) * 0.5;
    }
    std::vector<Vec2> polygon{a.position, b.position, c.position};
    // Cut by each edge of the bounds in turn; `inside` is a point's distance inside the edge.
    const auto cut = [&](auto inside) {
        std::vector<Vec2> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
            const float dp = inside(p), dq = inside(q);
            if (dp >= 0) kept.push_back(p);
            if ((dp < 0) != (dq < 0)) kept.push_back(p + (q - p) * (dp / (dp - dq)));
        }
        polygon = std::move(kept);
    };
    cut([&](Vec2 p) { return p.x - bounds.minX(); });
    cut([&](Vec2 p) { return bounds.maxX() - p.x; });
    cut([&](Vec2 p) { return p.y - bounds.minY(); });
    cut([&](Vec2 p) { return bounds.maxY() - p.y; });
    return polygonArea(polygon);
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

// Whether the corners make an upright rectangle with texture coordinates along its edges.
bool upright(const Vertex& bl, const Vertex& br, const Vertex& tl, const Vertex& tr)
{
    return bl.position.y == br.position.y && tl.position.y == tr.position.y && bl.position.x == tl.position.x
        && br.position.x == tr.position.x && bl.texCoord.x == tl.texCoord.x && br.texCoord.x == tr.texCoord.x
        && bl.texCoord.y == br.texCoord.y && tl.texCoord.y == tr.texCoord.y;
}

bool same(const Vertex& a, const Vertex& b)
{
    return a.position == b.position && a.texCoord == b.texCoord && a.color == b.color;
}

// Six vertices bl, br, tl, tl, br, tr of one colour making an upright rectangle.
bool uprightQuad(const Vertex* v)
{
    const auto oneColour = [&](const Vertex& w) { return w.color == v[0].color; };
    return same(v[2], v[3]) && same(v[1], v[4]) && upright(v[0], v[1], v[2], v[5]) && oneColour(v[1])
        && oneColour(v[2]) && oneColour(v[5]);
}

Rect intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

} // namespace

// SDL's OpenGL renderer gives every texture the sized format GL_RGBA8, which Mesa stores
// red-first whatever order the bytes come in, and Mesa's CPU renderer shades only blue-first
// textures on its row-by-row path. Given the unsized GL_RGBA and blue-first bytes, the driver
// keeps them as they are.
struct Renderer::OpenGLCalls {
    using TexImage2D = void(APIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    using PixelStorei = void(APIENTRY*)(GLenum, GLint);
    using GetIntegerv = void(APIENTRY*)(GLenum, GLint*);
    using GetError = GLenum(APIENTRY*)();
    TexImage2D texImage2D = nullptr;
    PixelStorei pixelStorei = nullptr;
    GetIntegerv getIntegerv = nullptr;
    GetError getError = nullptr;

    static std::unique_ptr<OpenGLCalls> load(SDL_Renderer* target)
    {
        SDL_RendererInfo info;
        if (!target || SDL_GetRendererInfo(target, &info) != 0 || SDL_strcmp(info.name, "opengl") != 0) return nullptr;
        auto calls = std::make_unique<OpenGLCalls>();
        calls->texImage2D = reinterpret_cast<TexImage2D>(SDL_GL_GetProcAddress("glTexImage2D"));
        calls->pixelStorei = reinterpret_cast<PixelStorei>(SDL_GL_GetProcAddress("glPixelStorei"));
        calls->getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
        calls->getError = reinterpret_cast<GetError>(SDL_GL_GetProcAddress("glGetError"));
        if (!calls->texImage2D || !calls->pixelStorei || !calls->getIntegerv || !calls->getError) return nullptr;
        return calls;
    }
};

Renderer::Renderer(SDL_Renderer* target, Size windowSize)
    : m_target(target), m_windowSize(windowSize), m_gl(OpenGLCalls::load(target))
{
}

Renderer::~Renderer() = default;

std::uint32_t Renderer::pictureFormat() const
{
    return m_gl ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
}

SDL_Texture* Renderer::createTexture(SDL_Surface* picture) const
{
    const Uint32 format = picture->format->format;
    // A colour key SDL turns into alpha itself.
    const bool storable = !SDL_HasColorKey(picture)
        && (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_RGBA32);
    if (!m_gl || !storable) return SDL_CreateTextureFromSurface(m_target, picture);
    SDL_Surface* pixels = format == SDL_PIXELFORMAT_RGBA32 ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0) : picture;
    if (!pixels) return nullptr;
    // SDL is asked for a texture of one texel, whose image is then given at the picture's
    // size: storage of the full size first would be cleared by the driver only to be thrown
    // away (7 ms for a 1920 x 1080 picture). Nothing here asks SDL for a texture's size: every
    // draw gives normalised texture coordinates (SDL_RenderGeometryRaw), and Texture2D keeps
    // the picture's size.
    SDL_Texture* texture = SDL_CreateTexture(m_target, pixels->format->format, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (texture && !storeBlueFirst(texture, pixels)) {
        SDL_DestroyTexture(texture);
        texture = SDL_CreateTextureFromSurface(m_target, picture);
    }
    if (pixels != picture) SDL_FreeSurface(pixels);
    return texture;
}

// Gives `texture` (made by SDL) new storage holding `pixels`.
bool Renderer::storeBlueFirst(SDL_Texture* texture, SDL_Surface* pixels) const
{
    float width = 0, height = 0;
    if (SDL_GL_BindTexture(texture, &width, &height) != 0) return false;
    // Without textures of any size SDL uses rectangle or padded ones, which it keeps itself.
    GLint bound = 0;
    m_gl->getIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    bool stored = bound != 0 && width == 1 && height == 1 && pixels->pitch % 4 == 0;
    if (stored) {
        for (int earlier = 0; earlier < 16 && m_gl->getError() != GL_NO_ERROR; ++earlier) {
        }
        m_gl->pixelStorei(GL_UNPACK_ALIGNMENT, 4);
        m_gl->pixelStorei(GL_UNPACK_ROW_LENGTH, pixels->pitch / 4);
        SDL_LockSurface(pixels);
        m_gl->texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels->w, pixels->h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                         pixels->pixels);
        SDL_UnlockSurface(pixels);
        m_gl->pixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        stored = m_gl->getError() == GL_NO_ERROR;
    }
    SDL_GL_UnbindTexture(texture);
    return stored;
}

void Renderer::beginFrame(Color4B clear)
{
    m_drawCalls = 0;
    m_triangles = 0;
    m_pixels = 0;
    m_rasterMs = 0;
    m_batchMs = nowMs(); // the frame's start until endFrame turns it into a duration
    m_clips.clear();
    m_frameClips.clear();
    m_clip = -1;
    m_appliedClip = -1;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(m_target, &scaleX, &scaleY); // not 1 in a resized or high-DPI window
    m_outputTexelForPixel = scaleX == 1 && scaleY == 1;
    SDL_RenderSetClipRect(m_target, nullptr);
    SDL_SetRenderDrawColor(m_target, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_target);
}

void Renderer::endFrame()
{
    closeBatch();
    if (!m_cuttable.empty() && !m_occluders.empty()) gridOccluders();
    joinBatches();
    for (std::size_t drawn : m_drawnBatches) drawBatch(m_batches[drawn]);
    applyClip(-1);
    const double start = nowMs();
    SDL_RenderFlush(m_target);
    m_rasterMs += nowMs() - start;
    m_open = Batch(); // lets go of the frame's textures
    m_batches.clear();
    m_drawnBatches.clear();
    m_quads.clear();
    m_occluders.clear();
    m_cuttable.clear();
    m_xy.clear();
    m_uv.clear();
    m_colors.clear();
    // Batch time is everything else since beginFrame: walking the scene and building vertices.
    m_batchMs = nowMs() - m_batchMs - m_rasterMs;
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int count, BlendMode blend)
{
    // What lies wholly outside the window (enemies waiting beyond its edge) costs nothing and
    // breaks no batch.
    if ((texture && !texture->native()) || clippedAway() || count == 0 || outside(vertices, count, m_windowSize))
        return;
    if (texture != m_open.texture || blend != m_open.blend || m_quads.size() > m_open.firstQuad) openBatch(texture, blend);
    const Rect window({0, 0}, m_windowSize);
    const Rect bounds = m_clips.empty() ? window : intersection(window, clipInPixels(m_clips.back()));
    for (int i = 0; i + 2 < count; i += 3) {
        m_pixels += areaInside(vertices[i], vertices[i + 1], vertices[i + 2], bounds);
        m_open.texelForPixel = m_open.texelForPixel && texture && texelForPixel(texture, vertices + i);
    }
    if (m_leavesOutHidden && count == 6 && uprightQuad(vertices)) m_cuttable.push_back({m_colors.size(), m_occluders.size()});
    for (int i = 0; i < count; ++i) appendVertex(m_xy, m_uv, m_colors, vertices[i]);
    growBounds(vertices, count);
}

void Renderer::drawBackdrop(Texture2D* texture, const Vertex (&corners)[4], BlendMode blend)
{
    const auto& [bl, br, tl, tr] = corners;
    const Vertex quad[6] = {bl, br, tl, tl, br, tr};
    // Only a picture sampled at its nearest texel can be cut without a pixel changing: cut
    // quads filter their texels at slightly other places.
    const bool cuttable = m_leavesOutHidden && upright(bl, br, tl, tr) && texture && m_clips.empty() && m_nearestWhereTexelForPixel && m_outputTexelForPixel
        && texelForPixel(texture, quad) && texelForPixel(texture, quad + 3);
    if (!cuttable || !texture->native() || outside(quad, 6, m_windowSize)) return drawTriangles(texture, quad, 6, blend);
    if (texture != m_open.texture || blend != m_open.blend || m_colors.size() > m_open.firstVertex
        || m_occluders.size() > m_open.firstOccluder)
        openBatch(texture, blend);
    const bool mirrored = br.position.x < bl.position.x, upsideDown = tl.position.y < bl.position.y;
    const Vertex& left = mirrored ? br : bl;
    const Vertex& right = mirrored ? bl : br;
    const Vertex& bottom = upsideDown ? tl : bl;
    const Vertex& top = upsideDown ? bl : tl;
    m_quads.push_back({left.position.x, bottom.position.y, right.position.x, top.position.y, left.texCoord.x,
                       bottom.texCoord.y, right.texCoord.x, top.texCoord.y, bl.color});
    growBounds(corners, 4);
}

void Renderer::addOccluder(const Rect& windowRect)
{
    if (clippedAway()) return;
    const Rect normalized(windowRect.minX(), windowRect.minY(), windowRect.maxX() - windowRect.minX(),
                          windowRect.maxY() - windowRect.minY());
    // SDL clips to whole pixels, so the occluder ends where the drawn pixels do.
    m_occluders.push_back(m_clips.empty() ? normalized : intersection(normalized, clipInPixels(m_clips.back())));
}

void Renderer::appendVertex(std::vector<float>& xy, std::vector<float>& uv, std::vector<int>& colors, const Vertex& v) const
{
    xy.push_back(v.position.x);
    xy.push_back(m_windowSize.height - v.position.y); // SDL's y grows downward
    uv.push_back(v.texCoord.x);
    uv.push_back(v.texCoord.y);
    int packed;
    static_assert(sizeof(packed) == sizeof(SDL_Color));
    const SDL_Color color{v.color.r, v.color.g, v.color.b, v.color.a};
    std::memcpy(&packed, &color, sizeof(packed));
    colors.push_back(packed);
}

void Renderer::openBatch(Texture2D* texture, BlendMode blend)
{
    closeBatch();
    m_open.texture = texture;
    m_open.blend = blend;
}

void Renderer::closeBatch()
{
    m_open.vertexCount = m_colors.size() - m_open.firstVertex;
    m_open.quadCount = m_quads.size() - m_open.firstQuad;
    m_open.cuttableCount = m_cuttable.size() - m_open.firstCuttable;
    m_open.clip = m_clip;
    if (m_open.vertexCount > 0 || m_open.quadCount > 0) m_batches.push_back(m_open);
    m_open.firstCuttable = m_cuttable.size();
    m_open.firstVertex = m_colors.size();
    m_open.firstQuad = m_quads.size();
    m_open.firstOccluder = m_occluders.size();
    m_open.texelForPixel = true;
    m_open.left = m_open.bottom = INFINITY;
    m_open.right = m_open.top = -INFINITY;
}

void Renderer::growBounds(const Vertex* vertices, int count)
{
    for (int i = 0; i < count; ++i) {
        m_open.left = std::min(m_open.left, vertices[i].position.x);
        m_open.right = std::max(m_open.right, vertices[i].position.x);
        m_open.bottom = std::min(m_open.bottom, vertices[i].position.y);
        m_open.top = std::max(m_open.top, vertices[i].position.y);
    }
}

// Every run that meets nothing drawn since an earlier run it can be drawn with goes into that
// run's call: the shop's rows and the HUD alternate pictures (a row's icon, its level, its
// badge), and each call costs Mesa's CPU renderer a 64 kB block of state, kept until a later
// frame. The order changes only between runs whose pixels are apart, so every pixel comes out
// the same.
void Renderer::joinBatches()
{
    for (std::size_t i = 0; i < m_batches.size(); ++i) {
        if (!m_joinsBatches || !joinEarlierRun(i)) m_drawnBatches.push_back(i);
    }
}

// Puts run `i` into the call of the latest run drawn so far that it can be drawn with, where
// it meets nothing drawn since; whether it did.
bool Renderer::joinEarlierRun(std::size_t i)
{
    const Batch& batch = m_batches[i];
    if (batch.quadCount > 0) return false; // a backdrop is cut apart on its own
    for (auto drawn = m_drawnBatches.rbegin(); drawn != m_drawnBatches.rend(); ++drawn) {
        Batch& earlier = m_batches[*drawn];
        if (drawsLike(earlier, batch)) {
            (earlier.lastJoined < 0 ? earlier : m_batches[std::size_t(earlier.lastJoined)]).nextJoined = int(i);
            earlier.lastJoined = int(i);
            return true;
        }
        if (overlapsAnyJoined(earlier, batch)) return false;
    }
    return false;
}

// Whether one call can draw both.
bool Renderer::drawsLike(const Batch& a, const Batch& b) const
{
    const auto clip = [&](int c) { return c < 0 ? Rect() : clipInPixels(m_frameClips[std::size_t(c)]); };
    return a.texture == b.texture && a.blend == b.blend && a.texelForPixel == b.texelForPixel && a.quadCount == 0
        && (a.clip < 0) == (b.clip < 0) && clip(a.clip) == clip(b.clip);
}

// Whether `batch` meets a run drawn in the call of `drawn`. Runs that only touch share no
// pixel: one whose centre lies on the shared edge belongs to one side only.
bool Renderer::overlapsAnyJoined(const Batch& drawn, const Batch& batch) const
{
    for (const Batch* run = &drawn; run; run = nextJoined(*run)) {
        if (run->left < batch.right && batch.left < run->right && run->bottom < batch.top && batch.bottom < run->top)
            return true;
    }
    return false;
}

const Renderer::Batch* Renderer::nextJoined(const Batch& run) const
{
    return run.nextJoined < 0 ? nullptr : &m_batches[std::size_t(run.nextJoined)];
}

void Renderer::drawBatch(const Batch& batch)
{
    applyClip(batch.clip);
    if (batch.quadCount == 0 && batch.nextJoined < 0 && !hidesAny(batch)) {
        submit(batch, m_xy.data() + 2 * batch.firstVertex, m_uv.data() + 2 * batch.firstVertex,
               m_colors.data() + batch.firstVertex, int(batch.vertexCount));
        return;
    }
    m_cutXY.clear();
    m_cutUV.clear();
    m_cutColors.clear();
    if (batch.quadCount > 0) cutBackdrop(batch);
    else appendJoined(batch);
    submit(batch, m_cutXY.data(), m_cutUV.data(), m_cutColors.data(), int(m_cutColors.size()));
}

// The triangles of `batch` and of the runs joined to it, cut where later occluders hide them,
// appended to m_cutXY, m_cutUV and m_cutColors.
void Renderer::appendJoined(const Batch& batch)
{
    for (const Batch* run = &batch; run; run = nextJoined(*run)) {
        if (hidesAny(*run)) cutQuads(*run);
        else copyToCut(run->firstVertex, run->firstVertex + run->vertexCount);
    }
}

void Renderer::submit(const Batch& batch, const float* xy, const float* uv, const int* colors, int vertices)
{
    if (vertices == 0) return;
    const double start = nowMs();
    SDL_Texture* native = batch.texture ? batch.texture->native() : nullptr;
    const bool nearest = m_nearestWhereTexelForPixel && batch.texelForPixel && m_outputTexelForPixel;
    if (native && batch.texture->samplesNearest() != nearest) {
        SDL_RenderFlush(m_target); // what is queued with the texture keeps its sampling
        batch.texture->setSamplesNearest(nearest);
    }
    if (native) SDL_SetTextureBlendMode(native, sdlBlend(batch.blend));
    else SDL_SetRenderDrawBlendMode(m_target, sdlBlend(batch.blend));
    SDL_RenderGeometryRaw(m_target, native, xy, 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(colors),
                          sizeof(int), uv, 2 * sizeof(float), vertices, nullptr, 0, 0);
    m_rasterMs += nowMs() - start;
    ++m_drawCalls;
    m_triangles += vertices / 3;
}

namespace {

// What one more piece of a cut quad costs beside its pixels, in pixels: a quad is cut around
// an occluder only where that saves more.
constexpr int kPieceCost = 80;
// Side of the squares in which occluders are looked up, in pixels.
constexpr float kOccluderGrid = 64;
// A backdrop is cut in rows this many pixels high; each cut costs triangles, which llvmpipe
// sets up on the calling thread.
constexpr int kCutRows = 16;
// What one more quad costs beside its pixels, in pixels: a covered run is left out of a row
// only where that saves more.
constexpr int kQuadCost = 256;
// Pieces end at the edges of llvmpipe's 64-pixel tiles, so that a tile nothing covers stays
// one piece from top to bottom: a tile drawn by fewer, larger triangles is shaded fastest.
constexpr int kTileSize = 64;
// How far inside an occluder a pixel's centre must lie to count as covered: the rasterisers'
// sub-pixel rounding stays well within it.
constexpr float kCoverMargin = 1.0f / 16;

void setBits(std::uint64_t* row, int from, int to)
{
    for (int x = from; x < to;) {
        const int word = x / 64, bit = x % 64, n = std::min(64 - bit, to - x);
        row[word] |= (n == 64 ? ~std::uint64_t(0) : ((std::uint64_t(1) << n) - 1) << bit);
        x += n;
    }
}

// The pixels [first, last] whose centres lie inside [from, to] by the margin.
std::pair<int, int> coveredPixels(float from, float to, int size)
{
    const int first = std::max(0, int(std::ceil(from - 0.5f + kCoverMargin)));
    const int last = std::min(size - 1, int(std::floor(to - 0.5f - kCoverMargin)));
    return {first, last};
}

// Rectangles of `open` (ending where `next` starts) that `next` goes on with in the same
// columns start in `next` where they started; the others are done. Both run left to right
// without overlap.
template <typename Rectangle>
void joinDown(const std::vector<Rectangle>& open, std::vector<Rectangle>& next, std::vector<Rectangle>& done)
{
    auto same = next.begin();
    for (const Rectangle& rect : open) {
        while (same != next.end() && same->x0 < rect.x0) ++same;
        if (same != next.end() && same->x0 == rect.x0 && same->x1 == rect.x1) same->y0 = rect.y0;
        else done.push_back(rect);
    }
}

} // namespace

// Rows of free pixels, each run of free columns a rectangle, grown down through the rows that
// have the same run.
void Renderer::findFreeRects(std::size_t firstOccluder)
{
    const int width = int(m_windowSize.width), height = int(m_windowSize.height);
    const int words = (width + 63) / 64;
    m_coverage.assign(std::size_t(words) * std::size_t(height), 0);
    for (std::size_t i = firstOccluder; i < m_occluders.size(); ++i) {
        const Rect& o = m_occluders[i];
        const auto [x0, x1] = coveredPixels(o.minX(), o.maxX(), width);
        const auto [y0, y1] = coveredPixels(o.minY(), o.maxY(), height);
        for (int y = y0; x0 <= x1 && y <= y1; ++y) setBits(m_coverage.data() + std::size_t(y) * std::size_t(words), x0, x1 + 1);
    }
    m_freeRects.clear();
    std::vector<FreeRect> open, next;
    std::vector<std::uint64_t> covered(static_cast<std::size_t>(words));
    // The first column from `x` whose bit is `value`; `width` when there is none.
    const auto find = [&](int x, bool value) {
        while (x < width) {
            const std::uint64_t word = value ? covered[std::size_t(x / 64)] : ~covered[std::size_t(x / 64)];
            const std::uint64_t rest = word >> (x % 64);
            if (rest != 0) return std::min(width, x + std::countr_zero(rest));
            x = (x / 64 + 1) * 64;
        }
        return width;
    };
    for (int y = 0;; y += kCutRows) {
        const int rows = std::clamp(height - y, 0, kCutRows);
        next.clear();
        if (rows > 0) {
            std::fill(covered.begin(), covered.end(), ~std::uint64_t(0));
            for (int r = y; r < y + rows; ++r) {
                const std::uint64_t* row = m_coverage.data() + std::size_t(r) * std::size_t(words);
                for (int w = 0; w < words; ++w) covered[std::size_t(w)] &= row[w];
            }
            for (int x = find(0, false); x < width;) {
                int end = find(x, true);
                // A covered run inside a row is left out only where it saves more than a quad.
                while (end < width) {
                    const int after = find(end, false);
                    if (after >= width || (after - end) * rows > kQuadCost) break;
                    end = find(after, true);
                }
                for (int from = x; from < end;) {
                    const int to = std::min(end, (from / kTileSize + 1) * kTileSize);
                    next.push_back({from, y, to, y + rows});
                    from = to;
                }
                x = find(end, false);
            }
        }
        joinDown(open, next, m_freeRects);
        std::swap(open, next);
        if (rows == 0) break;
    }
    // Neighbours as high as each other join.
    std::sort(m_freeRects.begin(), m_freeRects.end(), [](const FreeRect& a, const FreeRect& b) {
        return std::tie(a.y0, a.y1, a.x0) < std::tie(b.y0, b.y1, b.x0);
    });
    std::size_t kept = 0;
    for (const FreeRect& rect : m_freeRects) {
        FreeRect& last = m_freeRects[kept == 0 ? 0 : kept - 1];
        if (kept > 0 && last.y0 == rect.y0 && last.y1 == rect.y1 && last.x1 == rect.x0) last.x1 = rect.x1;
        else m_freeRects[kept++] = rect;
    }
    m_freeRects.resize(kept);
}

void Renderer::cutBackdrop(const Batch& batch)
{
    findFreeRects(batch.firstOccluder);
    for (std::size_t i = batch.firstQuad; i < batch.firstQuad + batch.quadCount; ++i) {
        const BackdropQuad& q = m_quads[i];
        const auto u = [&](float x) { return q.u0 + (x - q.x0) / (q.x1 - q.x0) * (q.u1 - q.u0); };
        const auto v = [&](float y) { return q.v0 + (y - q.y0) / (q.y1 - q.y0) * (q.v1 - q.v0); };
        for (const FreeRect& f : m_freeRects) {
            const float x0 = std::max(q.x0, float(f.x0)), x1 = std::min(q.x1, float(f.x1));
            const float y0 = std::max(q.y0, float(f.y0)), y1 = std::min(q.y1, float(f.y1));
            if (x1 <= x0 || y1 <= y0) continue;
            const Vertex bl{{x0, y0}, {u(x0), v(y0)}, q.color}, br{{x1, y0}, {u(x1), v(y0)}, q.color};
            const Vertex tl{{x0, y1}, {u(x0), v(y1)}, q.color}, tr{{x1, y1}, {u(x1), v(y1)}, q.color};
            for (const Vertex& corner : {bl, br, tl, tl, br, tr}) appendVertex(m_cutXY, m_cutUV, m_cutColors, corner);
            m_pixels += double(x1 - x0) * double(y1 - y0);
        }
    }
}

void Renderer::gridOccluders()
{
    m_gridColumns = int(std::ceil(m_windowSize.width / kOccluderGrid));
    const int rows = int(std::ceil(m_windowSize.height / kOccluderGrid));
    m_occludersBySquare.resize(std::size_t(m_gridColumns * rows));
    for (auto& square : m_occludersBySquare) square.clear();
    m_occludedPixels.clear();
    const int width = int(m_windowSize.width), height = int(m_windowSize.height), grid = int(kOccluderGrid);
    for (std::size_t i = 0; i < m_occluders.size(); ++i) {
        const Rect& o = m_occluders[i];
        const auto [x0, x1] = coveredPixels(o.minX(), o.maxX(), width);
        const auto [y0, y1] = coveredPixels(m_windowSize.height - o.maxY(), m_windowSize.height - o.minY(), height);
        m_occludedPixels.push_back({x0, y0, x1 + 1, y1 + 1});
        if (x1 < x0 || y1 < y0 || (x1 + 1 - x0) * (y1 + 1 - y0) < kPieceCost) continue; // cuts no quad
        for (int r = y0 / grid; r <= y1 / grid; ++r)
            for (int c = x0 / grid; c <= x1 / grid; ++c) m_occludersBySquare[std::size_t(r * m_gridColumns + c)].push_back(std::uint32_t(i));
    }
    m_occluderSeen.assign(m_occluders.size(), 0);
    m_quadsLooking = 0;
}

// Whether occluders come after some upright quad of the batch.
bool Renderer::hidesAny(const Batch& batch) const
{
    const auto first = m_cuttable.begin() + std::ptrdiff_t(batch.firstCuttable);
    const auto last = first + std::ptrdiff_t(batch.cuttableCount);
    return std::any_of(first, last, [&](const CuttableQuad& q) { return q.firstOccluder < m_occluders.size(); });
}

// The batch's triangles with the pixels of its upright quads that later occluders hide left
// out, appended to m_cutXY, m_cutUV and m_cutColors.
void Renderer::cutQuads(const Batch& batch)
{
    const auto first = m_cuttable.begin() + std::ptrdiff_t(batch.firstCuttable);
    const auto last = first + std::ptrdiff_t(batch.cuttableCount);
    const Rect window({0, 0}, m_windowSize);
    const Rect bounds = batch.clip < 0 ? window : intersection(window, clipInPixels(m_frameClips[std::size_t(batch.clip)]));
    std::size_t vertex = batch.firstVertex;
    for (auto quad = first; quad != last; ++quad) {
        copyToCut(vertex, quad->firstVertex);
        cutQuad(*quad, bounds);
        vertex = quad->firstVertex + 6;
    }
    copyToCut(vertex, batch.firstVertex + batch.vertexCount);
}

void Renderer::copyToCut(std::size_t fromVertex, std::size_t toVertex)
{
    const auto from = std::ptrdiff_t(fromVertex), to = std::ptrdiff_t(toVertex);
    m_cutXY.insert(m_cutXY.end(), m_xy.begin() + 2 * from, m_xy.begin() + 2 * to);
    m_cutUV.insert(m_cutUV.end(), m_uv.begin() + 2 * from, m_uv.begin() + 2 * to);
    m_cutColors.insert(m_cutColors.end(), m_colors.begin() + from, m_colors.begin() + to);
}

// What later occluders cover of the pixels [px0, px1) x [py0, py1) (SDL's space) whose
// centres a quad from `firstOccluder` on covers, in m_holes, where leaving it out pays.
void Renderer::findHoles(std::size_t firstOccluder, int px0, int py0, int px1, int py1)
{
    m_holes.clear();
    const int grid = int(kOccluderGrid);
    ++m_quadsLooking;
    for (int r = py0 / grid; px0 < px1 && py0 < py1 && r <= (py1 - 1) / grid; ++r) {
        for (int c = px0 / grid; c <= (px1 - 1) / grid; ++c) {
            const auto& square = m_occludersBySquare[std::size_t(r * m_gridColumns + c)];
            for (auto i = std::lower_bound(square.begin(), square.end(), std::uint32_t(firstOccluder)); i != square.end(); ++i) {
                if (std::exchange(m_occluderSeen[*i], m_quadsLooking) == m_quadsLooking) continue;
                const PixelBox& o = m_occludedPixels[*i];
                const int x0 = std::max(px0, o.x0), y0 = std::max(py0, o.y0), x1 = std::min(px1, o.x1), y1 = std::min(py1, o.y1);
                if (x1 <= x0 || y1 <= y0) continue;
                // A hole reaching three edges only trims the quad; each edge fewer costs a piece.
                const int edges = (x0 == px0) + (x1 == px1) + (y0 == py0) + (y1 == py1);
                if ((x1 - x0) * (y1 - y0) >= kPieceCost * std::max(0, 3 - edges))
                    m_holes.push_back({float(x0), float(y0), float(x1), float(y1)});
            }
        }
    }
}

// Appends the quad's pieces that later occluders leave showing, in SDL's space (y down) as
// its vertices are kept; a quad nothing hides is copied as it came.
void Renderer::cutQuad(const CuttableQuad& quad, const Rect& bounds)
{
    const float* xy = m_xy.data() + 2 * quad.firstVertex;
    // bl, br, tl are vertices 0, 1, 2.
    const float x0 = std::min(xy[0], xy[2]), x1 = std::max(xy[0], xy[2]);
    const float y0 = std::min(xy[1], xy[5]), y1 = std::max(xy[1], xy[5]);
    // The pixels whose centres the quad covers.
    const int px0 = std::max(0, int(std::ceil(x0 - 0.5f))), px1 = std::min(int(m_windowSize.width), int(std::ceil(x1 - 0.5f)));
    const int py0 = std::max(0, int(std::ceil(y0 - 0.5f))), py1 = std::min(int(m_windowSize.height), int(std::ceil(y1 - 0.5f)));
    findHoles(quad.firstOccluder, px0, py0, px1, py1);
    if (m_holes.empty()) return copyToCut(quad.firstVertex, quad.firstVertex + 6);
    // Holes at the quad's edges end where the quad does, so that its edge pixels stay as they were.
    for (QuadPart& h : m_holes) {
        h = {h.x0 == float(px0) ? x0 : h.x0, h.y0 == float(py0) ? y0 : h.y0, h.x1 == float(px1) ? x1 : h.x1,
             h.y1 == float(py1) ? y1 : h.y1};
    }
    const float top = m_windowSize.height - bounds.maxY(), bottom = m_windowSize.height - bounds.minY();
    const auto inBounds = [&](const QuadPart& r) {
        const double width = std::max(0.f, std::min(r.x1, bounds.maxX()) - std::max(r.x0, bounds.minX()));
        return width * std::max(0.f, std::min(r.y1, bottom) - std::max(r.y0, top));
    };
    m_pixels -= inBounds({x0, y0, x1, y1});
    findPieces({x0, y0, x1, y1});
    const float* uv = m_uv.data() + 2 * quad.firstVertex;
    const auto u = [&](float x) { return uv[0] + (x - xy[0]) / (xy[2] - xy[0]) * (uv[2] - uv[0]); };
    const auto v = [&](float y) { return uv[1] + (y - xy[1]) / (xy[5] - xy[1]) * (uv[5] - uv[1]); };
    const int color = m_colors[quad.firstVertex];
    for (const QuadPart& piece : m_pieces) {
        const float corners[6][2] = {{piece.x0, piece.y0}, {piece.x1, piece.y0}, {piece.x0, piece.y1},
                                     {piece.x0, piece.y1}, {piece.x1, piece.y0}, {piece.x1, piece.y1}};
        for (const auto& [x, y] : corners) {
            m_cutXY.insert(m_cutXY.end(), {x, y});
            m_cutUV.insert(m_cutUV.end(), {u(x), v(y)});
            m_cutColors.push_back(color);
        }
        m_pixels += inBounds(piece);
    }
}

// The parts of `quad` outside every hole, in m_pieces: bands between the holes' top and
// bottom edges, each split at their left and right edges, joined down where the same
// columns show.
void Renderer::findPieces(const QuadPart& quad)
{
    std::vector<float>& edges = m_holeRows;
    edges.assign({quad.y0, quad.y1});
    for (const QuadPart& h : m_holes) edges.insert(edges.end(), {h.y0, h.y1});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    m_pieces.clear();
    std::vector<QuadPart>& open = m_openPieces;
    std::vector<QuadPart>& next = m_nextPieces;
    open.clear();
    for (std::size_t r = 0; r < edges.size(); ++r) {
        next.clear();
        if (r + 1 < edges.size()) {
            const float top = edges[r], bottom = edges[r + 1];
            m_holeRuns.clear();
            for (const QuadPart& h : m_holes) {
                if (h.y0 <= top && h.y1 >= bottom) m_holeRuns.emplace_back(h.x0, h.x1);
            }
            std::sort(m_holeRuns.begin(), m_holeRuns.end());
            float x = quad.x0;
            for (const auto& [from, to] : m_holeRuns) {
                if (from > x) next.push_back({x, top, from, bottom});
                x = std::max(x, to);
            }
            if (x < quad.x1) next.push_back({x, top, quad.x1, bottom});
        }
        joinDown(open, next, m_pieces);
        std::swap(open, next);
    }
}

// Whether the triangle puts each texel of its texture on one pixel, edges on whole pixels:
// one texture offset at all three corners, a whole number of pixels. Smooth filtering then
// reads each texel at its centre, which is what the nearest texel gives.
bool Renderer::texelForPixel(const Texture2D* texture, const Vertex* triangle) const
{
    const float width = float(texture->getPixelsWide()), height = float(texture->getPixelsHigh());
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
    closeBatch();
    const Rect normalized(windowRect.minX(), windowRect.minY(), windowRect.maxX() - windowRect.minX(),
                          windowRect.maxY() - windowRect.minY());
    m_clips.push_back(m_clips.empty() ? normalized : intersection(normalized, m_clips.back()));
    m_frameClips.push_back(m_clips.back());
    m_clip = clippedAway() ? -1 : int(m_frameClips.size()) - 1;
}

void Renderer::popClip()
{
    if (m_clips.empty()) return;
    closeBatch();
    m_clips.pop_back();
    m_frameClips.push_back(m_clips.empty() ? Rect() : m_clips.back());
    m_clip = m_clips.empty() || clippedAway() ? -1 : int(m_frameClips.size()) - 1;
}

bool Renderer::clippedAway() const
{
    return !m_clips.empty() && (m_clips.back().size.width <= 0 || m_clips.back().size.height <= 0);
}

// The whole pixels SDL keeps of a clip, window space (y up).
Rect Renderer::clipInPixels(const Rect& clip) const
{
    const float x = std::round(clip.minX()), top = std::round(m_windowSize.height - clip.maxY());
    const float width = std::round(clip.size.width), height = std::round(clip.size.height);
    return Rect(x, m_windowSize.height - top - height, width, height);
}

void Renderer::applyClip(int clip)
{
    if (clip == m_appliedClip) return;
    m_appliedClip = clip;
    if (clip < 0) {
        SDL_RenderSetClipRect(m_target, nullptr);
        return;
    }
    const Rect pixels = clipInPixels(m_frameClips[std::size_t(clip)]);
    const SDL_Rect rect{int(pixels.minX()), int(m_windowSize.height - pixels.maxY()), int(pixels.size.width),
                        int(pixels.size.height)};
    SDL_RenderSetClipRect(m_target, &rect);
}

} // namespace engine
