#include "engine/scene/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <SDL.h>

namespace engine {

std::set<Texture2D*>& Texture2D::liveTextures()
{
    // Never destroyed, so textures released during exit still find it.
    static auto& textures = *new std::set<Texture2D*>();
    return textures;
}

Texture2D* Texture2D::create(SDL_Texture* texture, int width, int height)
{
    return createAutoreleased<Texture2D>(texture, width, height);
}

bool Texture2D::init(SDL_Texture* texture, int width, int height)
{
    m_texture = texture;
    m_width = width;
    m_height = height;
    m_contentSize = Size(float(width), float(height));
    liveTextures().insert(this);
    // Vertex colours carry tints and opacity; the texture itself stays neutral.
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return true;
}

Texture2D::~Texture2D()
{
    liveTextures().erase(this);
    if (m_texture) SDL_DestroyTexture(m_texture);
}

void Texture2D::setFilter(TextureFilter filter)
{
    m_filter = filter;
    applyScaleMode();
}

void Texture2D::setSamplesNearest(bool nearest)
{
    m_samplesNearest = nearest;
    applyScaleMode();
}

void Texture2D::applyScaleMode()
{
    const bool smooth = m_filter == TextureFilter::Smooth && !m_samplesNearest;
    if (m_texture) SDL_SetTextureScaleMode(m_texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void Texture2D::setCells(std::vector<std::uint8_t> cells, int columns, std::vector<std::uint8_t> margins)
{
    m_cells = std::move(cells);
    m_cellMargins = margins.size() == m_cells.size() ? std::move(margins) : std::vector<std::uint8_t>();
    m_cellColumns = columns;
    m_bandsByRect.clear();
    m_opaquePartsByRect.clear();
}

namespace {

// What one more band costs beside the pixels it covers (two more triangles to set up), in
// texture pixels: a band is split off only where that saves more than this.
constexpr int kBandCost = 192;

} // namespace

const std::vector<Band>& Texture2D::visibleBands(const Rect& rect) const
{
    const RectKey key(rect.minX(), rect.minY(), rect.size.width, rect.size.height);
    auto found = m_bandsByRect.find(key);
    if (found == m_bandsByRect.end()) found = m_bandsByRect.emplace(key, findVisibleBands(rect)).first;
    return found->second;
}

const std::vector<Rect>& Texture2D::opaqueParts(const Rect& rect) const
{
    const RectKey key(rect.minX(), rect.minY(), rect.size.width, rect.size.height);
    auto found = m_opaquePartsByRect.find(key);
    if (found == m_opaquePartsByRect.end()) found = m_opaquePartsByRect.emplace(key, findOpaqueParts(rect)).first;
    return found->second;
}

Texture2D::CellRange Texture2D::cellsOf(const Rect& rect) const
{
    const int rows = int(m_cells.size()) / m_cellColumns;
    return {std::max(0, int(std::floor(rect.minX() / kVisibilityCell))),
            std::max(0, int(std::floor(rect.minY() / kVisibilityCell))),
            std::min(m_cellColumns, int(std::ceil(rect.maxX() / kVisibilityCell))),
            std::min(rows, int(std::ceil(rect.maxY() / kVisibilityCell)))};
}

// Runs of opaque cells row by row; a run found in nearly the same columns of the rows below
// grows down, narrowed to what they share, so that a ragged outline gives a few rectangles
// rather than one a row, each narrower than its rows by about a cell a side at most.
std::vector<Rect> Texture2D::findOpaqueParts(const Rect& rect) const
{
    if (m_cells.empty() || m_cellColumns <= 0) return m_opaque ? std::vector<Rect>{rect} : std::vector<Rect>{};
    const auto [c0, r0, c1, r1] = cellsOf(rect);
    struct Open {
        int left, right, top;
        int widest0, widest1; // the first row's run: no row narrows the rectangle by more than a cell
    };
    std::vector<Rect> parts;
    const auto close = [&](const Open& run, int bottom) {
        const float x0 = std::max(rect.minX(), float(run.left * kVisibilityCell));
        const float y0 = std::max(rect.minY(), float(run.top * kVisibilityCell));
        const float x1 = std::min(rect.maxX(), float(run.right * kVisibilityCell));
        const float y1 = std::min(rect.maxY(), float(bottom * kVisibilityCell));
        if (x1 > x0 && y1 > y0) parts.push_back(Rect(x0, y0, x1 - x0, y1 - y0));
    };
    std::vector<Open> open, next;
    for (int row = r0; row <= r1; ++row) {
        next.clear();
        for (int column = c0; row < r1 && column < c1;) {
            if (m_cells[std::size_t(row * m_cellColumns + column)] != kOpaqueCell) {
                ++column;
                continue;
            }
            const int left = column;
            while (column < c1 && m_cells[std::size_t(row * m_cellColumns + column)] == kOpaqueCell) ++column;
            next.push_back({left, column, row, left, column});
        }
        for (const Open& run : open) {
            const auto same = std::find_if(next.begin(), next.end(), [&](const Open& n) {
                const int left = std::max(n.left, run.left), right = std::min(n.right, run.right);
                return right > left && left - n.left <= 1 && n.right - right <= 1 && left - run.widest0 <= 1
                    && run.widest1 - right <= 1;
            });
            if (same == next.end() || same->top != row) {
                close(run, row);
                continue;
            }
            *same = {std::max(same->left, run.left), std::min(same->right, run.right), run.top, run.widest0, run.widest1};
        }
        std::swap(open, next);
    }
    return parts;
}

Rect Band::bounds() const
{
    const float left = std::min(topLeft, bottomLeft), right = std::max(topRight, bottomRight);
    return Rect(left, top, right - left, bottom - top);
}

namespace {

// The most cell rows one band spans: enough for any outline worth a single band, and it keeps
// finding the bands of a tall picture quick.
constexpr int kMostBandRows = 48;

// A point that an edge of a band must not pass: at `t` of the band's height (0 its top, 1 its
// bottom) the edge lies at `limit` or beyond it, outward.
struct EdgeLimit {
    float t, limit;
};

// The straight edge, from `(0, top)` to `(1, bottom)`, that encloses every limit (lies at or
// below each, limits taken outward as lower) with the least area outside them, and lies no
// lower than `least` at either end. Limits are in order of `t`, starting at 0 and ending at 1.
// The edge with the least area outside is the one highest at mid-height: it runs along the
// side of the limits' lower convex hull above t = 0.5.
std::pair<float, float> straightEdge(const std::vector<EdgeLimit>& limits, float least)
{
    thread_local std::vector<EdgeLimit> hull;
    hull.clear();
    const auto turnsDown = [](const EdgeLimit& a, const EdgeLimit& b, const EdgeLimit& c) {
        return (b.t - a.t) * (c.limit - a.limit) - (b.limit - a.limit) * (c.t - a.t) <= 0;
    };
    for (const EdgeLimit& point : limits) {
        while (hull.size() >= 2 && turnsDown(hull[hull.size() - 2], hull.back(), point)) hull.pop_back();
        hull.push_back(point);
    }
    std::size_t side = 1;
    while (side + 1 < hull.size() && hull[side].t < 0.5f) ++side;
    const EdgeLimit& a = hull[side - 1];
    const EdgeLimit& b = hull[side];
    const float slope = b.t > a.t ? (b.limit - a.limit) / (b.t - a.t) : 0;
    float top = a.limit - slope * a.t, bottom = top + slope;
    // Held at `least` at one end, the edge turns about it as far as the limits let it.
    const auto turnAbout = [&](float held, bool atTop) {
        float other = std::numeric_limits<float>::max();
        for (const EdgeLimit& point : limits) {
            const float lever = atTop ? point.t : 1 - point.t;
            if (lever > 0) other = std::min(other, held + (point.limit - held) / lever);
        }
        return std::max(least, other);
    };
    if (top < least) top = least, bottom = turnAbout(least, true);
    else if (bottom < least) bottom = least, top = turnAbout(least, false);
    return {top, bottom};
}

} // namespace

// Splits the rows of visible cells into bands by dynamic programming: the fewest pixels
// covered, each band paying kBandCost. A band spans at most kMostBandRows rows, and each is
// fitted in a walk over its rows, so this stays cheap beside a frame; it runs once per
// rectangle.
std::vector<Band> Texture2D::findVisibleBands(const Rect& rect) const
{
    if (m_cells.empty() || m_cellColumns <= 0)
        return {{rect.minY(), rect.maxY(), rect.minX(), rect.maxX(), rect.minX(), rect.maxX()}};
    const auto [c0, r0, c1, r1] = cellsOf(rect);
    struct Row {
        float top, bottom, left, right; // empty when left >= right
    };
    std::vector<Row> rows;
    // The clear pixels at one side of a cell: 0 left, 1 right, 2 top, 3 bottom.
    const auto margin = [&](int row, int column, int side) {
        return m_cellMargins.empty() ? 0 : (m_cellMargins[std::size_t(row * m_cellColumns + column)] >> (2 * side)) & 3;
    };
    for (int row = r0; row < r1; ++row) {
        int left = c1, right = c0, clearTop = kVisibilityCell, clearBottom = kVisibilityCell;
        for (int column = c0; column < c1; ++column) {
            if (m_cells[std::size_t(row * m_cellColumns + column)] == kClearCell) continue;
            left = std::min(left, column);
            right = column + 1;
            clearTop = std::min(clearTop, margin(row, column, 2));
            clearBottom = std::min(clearBottom, margin(row, column, 3));
        }
        if (left >= right) {
            rows.push_back({0, 0, 0, 0});
            continue;
        }
        const Row shown{std::max(rect.minY(), float(row * kVisibilityCell + clearTop)),
                        std::min(rect.maxY(), float((row + 1) * kVisibilityCell - clearBottom)),
                        std::max(rect.minX(), float(left * kVisibilityCell + margin(row, left, 0))),
                        std::min(rect.maxX(), float(right * kVisibilityCell - margin(row, right - 1, 1)))};
        rows.push_back(shown.top < shown.bottom ? shown : Row{0, 0, 0, 0});
    }
    // The band enclosing the visible rows of [first, last), if any.
    std::vector<EdgeLimit> lefts, rights;
    const auto fit = [&](int first, int last) -> std::optional<Band> {
        while (first < last && rows[std::size_t(first)].left >= rows[std::size_t(first)].right) ++first;
        while (last > first && rows[std::size_t(last - 1)].left >= rows[std::size_t(last - 1)].right) --last;
        if (first == last) return std::nullopt;
        const float top = rows[std::size_t(first)].top, height = rows[std::size_t(last - 1)].bottom - top;
        lefts.clear();
        rights.clear();
        for (int i = first; i < last; ++i) {
            const Row& row = rows[std::size_t(i)];
            if (row.left >= row.right) continue;
            for (const float y : {row.top, row.bottom}) {
                const float t = (y - top) / height;
                // Where one row ends and the next begins, the narrower limit holds.
                if (!lefts.empty() && lefts.back().t == t) {
                    lefts.back().limit = std::min(lefts.back().limit, row.left);
                    rights.back().limit = std::min(rights.back().limit, -row.right);
                    continue;
                }
                lefts.push_back({t, row.left});
                rights.push_back({t, -row.right}); // the right edge, mirrored
            }
        }
        const auto [topLeft, bottomLeft] = straightEdge(lefts, rect.minX());
        const auto [topRight, bottomRight] = straightEdge(rights, -rect.maxX());
        return Band{top, top + height, topLeft, -topRight, bottomLeft, -bottomRight};
    };
    const auto area = [](const Band& b) {
        return double(b.bottom - b.top) * double(b.topRight + b.bottomRight - b.topLeft - b.bottomLeft) * 0.5;
    };
    const int n = int(rows.size());
    // best[i]: the least cost of rows [0, i); from[i]: where the last band of it starts.
    std::vector<double> best(std::size_t(n) + 1, 0);
    std::vector<int> from(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        best[std::size_t(i)] = -1;
        for (int j = i - 1; j >= std::max(0, i - kMostBandRows); --j) {
            const std::optional<Band> band = fit(j, i);
            const double cost = best[std::size_t(j)] + (band ? area(*band) + kBandCost : 0);
            if (best[std::size_t(i)] < 0 || cost < best[std::size_t(i)]) {
                best[std::size_t(i)] = cost;
                from[std::size_t(i)] = j;
            }
        }
    }
    std::vector<Band> bands;
    for (int i = n; i > 0; i = from[std::size_t(i)]) {
        if (const std::optional<Band> band = fit(from[std::size_t(i)], i)) bands.push_back(*band);
    }
    std::reverse(bands.begin(), bands.end());
    return bands;
}

void Texture2D::dropAllNative()
{
    for (Texture2D* texture : liveTextures()) {
        if (texture->m_texture) SDL_DestroyTexture(texture->m_texture);
        texture->m_texture = nullptr;
    }
}

} // namespace engine
