#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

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
/// A frame's batches are kept until `endFrame` and drawn then in the order they came, so that
/// a backdrop can leave out what is drawn over it later; a run that overlaps nothing drawn
/// since an earlier run of the same texture, blend mode and clip joins that one.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* target, Size windowSize);
    ~Renderer();

    void beginFrame(Color4B clear = {0, 0, 0, 255});
    void endFrame();

    /// Adds triangles (three vertices each) to the batch.
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int count,
                       BlendMode blend = BlendMode::Alpha);
    /// Adds a quad of a backdrop, a picture below what is drawn after it this frame; corners
    /// bottom-left, bottom-right, top-left, top-right. An upright quad drawn texel for pixel
    /// leaves out what occluders reported after it hide; any other is drawn whole.
    void drawBackdrop(Texture2D* texture, const Vertex (&corners)[4], BlendMode blend);
    /// Tells that the picture drawn next covers `windowRect` (window space, y up) wholly
    /// opaque: nothing drawn before it there can show. Upright quads drawn before it (a
    /// backdrop's, or triangles given as bl, br, tl, tl, br, tr in one colour) leave out the
    /// pixels it hides, where that saves more than the quads it adds cost.
    void addOccluder(const Rect& windowRect);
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

    /// Whether quads leave out what occluders reported after them hide (the default); off,
    /// every quad is drawn whole, as a reference.
    void setLeavesOutHidden(bool leavesOut) { m_leavesOutHidden = leavesOut; }

    /// Whether runs join earlier ones they can be drawn with (the default); off, every run is
    /// its own call, as a reference.
    void setJoinsBatches(bool joins) { m_joinsBatches = joins; }

    /// A texture of `picture` for this renderer; null on failure (`SDL_GetError` tells why).
    /// SDL may know it as one texel in size: draw it with normalised texture coordinates, as
    /// this renderer does, and take its size from the picture.
    SDL_Texture* createTexture(SDL_Surface* picture) const;
    /// The pixel format to decode pictures into for `createTexture`: blue-first (ARGB8888)
    /// where textures keep that order in the driver, which Mesa's CPU renderer needs to shade a
    /// picture row by row at several times the speed; SDL's red-first RGBA32 elsewhere.
    std::uint32_t pictureFormat() const;

    int drawCallsThisFrame() const { return m_drawCalls; }
    int trianglesThisFrame() const { return m_triangles; }
    /// Pixels filled this frame: the area of every triangle drawn inside the window and the clip
    /// (the clear does not count).
    double pixelsThisFrame() const { return m_pixels; }
    double batchMsThisFrame() const { return m_batchMs; }
    double rasterMsThisFrame() const { return m_rasterMs; }
    SDL_Renderer* native() const { return m_target; }

private:
    /// An upright quad of a backdrop, window space (y up), with the texture coordinates at
    /// its edges.
    struct BackdropQuad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
        Color4B color;
    };
    /// A run of triangles of one texture, blend mode and clip, or of backdrop quads.
    struct Batch {
        Ref<Texture2D> texture; // kept until the batch is drawn
        BlendMode blend = BlendMode::Alpha;
        bool texelForPixel = true; // every triangle maps texels onto pixels one to one
        int clip = -1; // into m_frameClips; -1 for none
        std::size_t firstVertex = 0, vertexCount = 0;
        std::size_t firstQuad = 0, quadCount = 0;
        std::size_t firstOccluder = 0; // a backdrop is cut by the occluders from here on
        std::size_t firstCuttable = 0, cuttableCount = 0; // into m_cuttable
        // What its vertices span, window space; empty until it has one.
        float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
        // Later runs drawn with this one, chained: into m_batches, -1 for none.
        int nextJoined = -1, lastJoined = -1;
    };
    /// An upright quad of drawTriangles (six vertices from `firstVertex`), which the occluders
    /// from `firstOccluder` on may hide in part.
    struct CuttableQuad {
        std::size_t firstVertex, firstOccluder;
    };
    /// A rectangle in SDL's space (y down): a part of a quad hidden, or left.
    struct QuadPart {
        float x0, y0, x1, y1;
    };
    struct FreeRect {
        int x0, y0, x1, y1; // window pixels, y up
    };

    void closeBatch();
    void openBatch(Texture2D* texture, BlendMode blend);
    void growBounds(const Vertex* vertices, int count);
    void joinBatches();
    bool joinEarlierRun(std::size_t i);
    bool drawsLike(const Batch& a, const Batch& b) const;
    bool overlapsAnyJoined(const Batch& drawn, const Batch& batch) const;
    const Batch* nextJoined(const Batch& run) const;
    void drawBatch(const Batch& batch);
    void appendJoined(const Batch& batch);
    void submit(const Batch& batch, const float* xy, const float* uv, const int* colors, int vertices);
    void cutBackdrop(const Batch& batch);
    void gridOccluders();
    bool hidesAny(const Batch& batch) const;
    void cutQuads(const Batch& batch);
    void cutQuad(const CuttableQuad& quad, const Rect& bounds);
    void findHoles(std::size_t firstOccluder, int px0, int py0, int px1, int py1);
    void findPieces(const QuadPart& quad);
    void copyToCut(std::size_t fromVertex, std::size_t toVertex);
    void findFreeRects(std::size_t firstOccluder);
    void appendVertex(std::vector<float>& xy, std::vector<float>& uv, std::vector<int>& colors, const Vertex& v) const;
    void applyClip(int clip);
    Rect clipInPixels(const Rect& clip) const;
    bool clippedAway() const;
    bool texelForPixel(const Texture2D* texture, const Vertex* triangle) const;
    bool storeBlueFirst(SDL_Texture* texture, SDL_Surface* pixels) const;

    SDL_Renderer* m_target;
    Size m_windowSize;
    struct OpenGLCalls;
    std::unique_ptr<OpenGLCalls> m_gl; // only where SDL draws with OpenGL
    std::vector<Rect> m_clips;
    std::vector<Rect> m_frameClips; // every clip of the frame, in window pixels
    int m_clip = -1;
    int m_appliedClip = -1; // what SDL clips to while the frame is drawn
    Batch m_open;
    std::vector<Batch> m_batches;
    std::vector<BackdropQuad> m_quads;
    std::vector<Rect> m_occluders;
    std::vector<CuttableQuad> m_cuttable;
    // The occluders over each square of the window kOccluderGrid pixels a side, row by row
    // from the top, in the order they came; built at the frame's end for cutting quads.
    std::vector<std::vector<std::uint32_t>> m_occludersBySquare;
    int m_gridColumns = 0;
    struct PixelBox {
        int x0, y0, x1, y1; // the pixels [x0, x1) x [y0, y1) of SDL's space (y down)
    };
    std::vector<PixelBox> m_occludedPixels; // what each occluder covers, by pixel centre
    std::vector<std::uint32_t> m_occluderSeen; // the last quad that looked at each occluder
    std::uint32_t m_quadsLooking = 0;
    bool m_outputTexelForPixel = true; // points are output pixels
    bool m_nearestWhereTexelForPixel = true;
    bool m_leavesOutHidden = true;
    bool m_joinsBatches = true;
    std::vector<std::size_t> m_drawnBatches; // the batches drawn in order, each with those joined to it
    std::vector<float> m_xy;
    std::vector<float> m_uv;
    std::vector<int> m_colors;
    // The cut backdrop of one batch, rebuilt for each.
    std::vector<std::uint64_t> m_coverage;
    std::vector<FreeRect> m_freeRects;
    std::vector<float> m_cutXY;
    std::vector<float> m_cutUV;
    std::vector<int> m_cutColors;
    // One quad's cut, rebuilt for each: what later occluders hide of it, and what is left.
    std::vector<QuadPart> m_holes;
    std::vector<float> m_holeRows;
    std::vector<std::pair<float, float>> m_holeRuns;
    std::vector<QuadPart> m_pieces, m_openPieces, m_nextPieces;
    int m_drawCalls = 0;
    int m_triangles = 0;
    double m_pixels = 0;
    double m_batchMs = 0;
    double m_rasterMs = 0;
};

} // namespace engine
