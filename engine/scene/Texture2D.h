#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

struct SDL_Texture;

namespace engine {

enum class TextureFilter { Smooth, Pixelated };

/// A picture in video memory. Sizes in pixels (= points).
class Texture2D : public Object {
public:
    /// Takes ownership of `texture`.
    static Texture2D* create(SDL_Texture* texture, int width, int height);
    bool init(SDL_Texture* texture, int width, int height);
    ~Texture2D() override;

    /// The texels kept in video memory.
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    /// The size of the picture it was made from, in which rectangles on the texture are given;
    /// its pixels unless the picture is kept smaller than its file.
    Size getContentSize() const { return m_contentSize; }
    void setContentSize(Size size) { m_contentSize = size; }
    void setFilter(TextureFilter filter);
    /// Smooth (linear) filtering.
    void setAntiAliasTexParameters() { setFilter(TextureFilter::Smooth); }
    /// Nearest-neighbour filtering.
    void setAliasTexParameters() { setFilter(TextureFilter::Pixelated); }
    TextureFilter getFilter() const { return m_filter; }
    /// Samples the nearest texel whatever the filter, for draws that put each texel on one
    /// pixel: smooth filtering gives the same colours there at a greater cost. False returns
    /// to the filter.
    void setSamplesNearest(bool nearest);
    bool samplesNearest() const { return m_samplesNearest; }
    /// Repeat beyond the edges; SDL clamps, so this is recorded only.
    void setRepeat(bool repeat) { m_repeat = repeat; }
    bool getRepeat() const { return m_repeat; }
    bool hasPremultipliedAlpha() const { return false; }
    SDL_Texture* native() const { return m_texture; }

    /// Whether every pixel of the picture is wholly opaque, as read at load: it may then be
    /// drawn without blending and hide what lies below it.
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }

    /// Side of the square cells in which visibility is recorded, in pixels.
    static constexpr int kVisibilityCell = 4;
    /// What a cell holds: no visible pixel near it; a visible pixel in it or sampled with it;
    /// or only wholly opaque pixels, its neighbours within one texel included, so that smooth
    /// filtering anywhere in it reads nothing else.
    enum Cell : std::uint8_t { kClearCell = 0, kVisibleCell = 1, kOpaqueCell = 2 };
    /// The cells of the picture (of its content size), row by row from the top (`columns` per
    /// row), as read from it once at load; without them every pixel counts as visible, and as
    /// opaque only when the whole picture is. `margins`, one per cell when given, tells how
    /// many pixel columns at a cell's left and right and rows at its top and bottom (two bits
    /// each, in that order from the lowest) show nothing, so that bands end at the pixel
    /// rather than at the cell; its next eight bits tell the same of what is wholly opaque,
    /// its neighbours within one texel included, so that opaque parts end at the pixel too.
    void setCells(std::vector<std::uint8_t> cells, int columns, std::vector<std::uint16_t> margins = {});
    /// The parts of `rect` (pixels, origin top-left) that hold its visible pixels, to the pixel
    /// where the cells' margins are known and to the cell otherwise: a few horizontal bands
    /// from the top, each as wide as the visible cells of its rows, so that a round or slanted
    /// picture leaves its transparent corners out. `rect` alone when visibility is unknown,
    /// none when nothing shows. Found once per rectangle and kept.
    const std::vector<Rect>& visibleBands(const Rect& rect) const;
    /// The parts of `rect` (pixels, origin top-left) in its opaque cells, as rectangles: what
    /// the picture drawn at full opacity hides of whatever lies below it. Found once per
    /// rectangle and kept.
    const std::vector<Rect>& opaqueParts(const Rect& rect) const;

private:
    friend class Director;
    /// Destroys the video memory of every texture (the renderer goes away); the objects stay
    /// valid and draw nothing.
    static void dropAllNative();
    static std::set<Texture2D*>& liveTextures();
    void applyScaleMode();
    std::vector<Rect> findVisibleBands(const Rect& rect) const;
    std::vector<Rect> findOpaqueParts(const Rect& rect) const;
    struct Reach {
        int left, right, up, down; // pixels
    };
    Reach reachIntoNeighbours(int c0, int c1, int r0, int r1) const;
    struct CellRange {
        int c0, r0, c1, r1; // cells [c0, c1) x [r0, r1) that `rect` touches
    };
    CellRange cellsOf(const Rect& rect) const;
    /// Pixels at one side of a cell (0 left, 1 right, 2 top, 3 bottom) that show nothing, or
    /// with `opaque` that are wholly opaque; 0 where margins are unknown.
    int margin(int row, int column, int side, bool opaque = false) const;

    SDL_Texture* m_texture = nullptr;
    int m_width = 0;
    int m_height = 0;
    Size m_contentSize;
    using RectKey = std::tuple<float, float, float, float>;
    std::vector<std::uint8_t> m_cells;
    std::vector<std::uint16_t> m_cellMargins;
    int m_cellColumns = 0;
    mutable std::map<RectKey, std::vector<Rect>> m_bandsByRect;
    mutable std::map<RectKey, std::vector<Rect>> m_opaquePartsByRect;
    TextureFilter m_filter = TextureFilter::Smooth;
    bool m_samplesNearest = false;
    bool m_repeat = false;
    bool m_opaque = false;
};

} // namespace engine
