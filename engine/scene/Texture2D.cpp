#include "engine/scene/Texture2D.h"

#include <algorithm>
#include <cmath>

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

void Texture2D::setCells(std::vector<std::uint8_t> cells, int columns, std::vector<std::uint16_t> margins)
{
    m_cells = std::move(cells);
    m_cellMargins = margins.size() == m_cells.size() ? std::move(margins) : std::vector<std::uint16_t>();
    m_cellColumns = columns;
    m_bandsByRect.clear();
    m_opaquePartsByRect.clear();
}

namespace {

// What one more band costs beside the pixels it covers (two more triangles to set up), in
// texture pixels: a band is split off only where that saves more than this.
constexpr int kBandCost = 256;

} // namespace

const std::vector<Rect>& Texture2D::visibleBands(const Rect& rect) const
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

int Texture2D::margin(int row, int column, int side, bool opaque) const
{
    if (m_cellMargins.empty()) return 0;
    return (m_cellMargins[std::size_t(row * m_cellColumns + column)] >> (2 * side + (opaque ? 8 : 0))) & 3;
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
    const auto add = [&](int x0, int y0, int x1, int y1) {
        const float left = std::max(rect.minX(), float(x0)), top = std::max(rect.minY(), float(y0));
        const float right = std::min(rect.maxX(), float(x1)), bottom = std::min(rect.maxY(), float(y1));
        if (right > left && bottom > top) parts.push_back(Rect(left, top, right - left, bottom - top));
    };
    // The run's cells, widened into the cells beside it, and the strips above and below it
    // that are wholly opaque too.
    const auto close = [&](const Open& run, int bottom) {
        const Reach reach = reachIntoNeighbours(run.left, run.right, run.top, bottom);
        const int x0 = run.left * kVisibilityCell, x1 = run.right * kVisibilityCell;
        const int y0 = run.top * kVisibilityCell, y1 = bottom * kVisibilityCell;
        add(x0 - reach.left, y0, x1 + reach.right, y1);
        add(x0, y0 - reach.up, x1, y0);
        add(x0, y1, x1, y1 + reach.down);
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

// How far the opaque cells [c0, c1) x [r0, r1) extend, to the pixel, into the cells beside
// them (left, right) and above and below them (up, down; their corners are not looked at).
Texture2D::Reach Texture2D::reachIntoNeighbours(int c0, int c1, int r0, int r1) const
{
    const int rows = int(m_cells.size()) / m_cellColumns;
    Reach reach{c0 > 0 ? kVisibilityCell : 0, c1 < m_cellColumns ? kVisibilityCell : 0, r0 > 0 ? kVisibilityCell : 0,
                r1 < rows ? kVisibilityCell : 0};
    for (int row = r0; row < r1; ++row) {
        if (reach.left > 0) reach.left = std::min(reach.left, margin(row, c0 - 1, 1, true));
        if (reach.right > 0) reach.right = std::min(reach.right, margin(row, c1, 0, true));
    }
    for (int column = c0; column < c1; ++column) {
        if (reach.up > 0) reach.up = std::min(reach.up, margin(r0 - 1, column, 3, true));
        if (reach.down > 0) reach.down = std::min(reach.down, margin(r1, column, 2, true));
    }
    return reach;
}

// Splits the rows of visible cells into bands by dynamic programming: the fewest pixels
// covered, each band paying kBandCost. Rows are at most a few hundred, so the quadratic walk
// is cheap beside a frame, and it runs once per rectangle.
std::vector<Rect> Texture2D::findVisibleBands(const Rect& rect) const
{
    if (m_cells.empty() || m_cellColumns <= 0) return {rect};
    const auto [c0, r0, c1, r1] = cellsOf(rect);
    // The pixels a row of cells shows, to the pixel where margins are known; empty when
    // left >= right.
    struct Span {
        float top = 0, bottom = 0, left = 0, right = 0;
    };
    std::vector<Span> spans;
    for (int row = r0; row < r1; ++row) {
        int left = c1, right = c0, clearTop = kVisibilityCell, clearBottom = kVisibilityCell;
        for (int column = c0; column < c1; ++column) {
            if (m_cells[std::size_t(row * m_cellColumns + column)] == kClearCell) continue;
            left = std::min(left, column);
            right = column + 1;
            clearTop = std::min(clearTop, margin(row, column, 2));
            clearBottom = std::min(clearBottom, margin(row, column, 3));
        }
        Span span;
        if (left < right) {
            span = {std::max(rect.minY(), float(row * kVisibilityCell + clearTop)),
                    std::min(rect.maxY(), float((row + 1) * kVisibilityCell - clearBottom)),
                    std::max(rect.minX(), float(left * kVisibilityCell + margin(row, left, 0))),
                    std::min(rect.maxX(), float(right * kVisibilityCell - margin(row, right - 1, 1)))};
        }
        spans.push_back(span.top < span.bottom && span.left < span.right ? span : Span());
    }
    const int n = int(spans.size());
    // best[i]: the least cost of rows [0, i); from[i]: where the last band of it starts, and
    // last[i] that band (empty when its rows show nothing).
    std::vector<double> best(std::size_t(n) + 1, 0);
    std::vector<int> from(std::size_t(n) + 1, 0);
    std::vector<Span> last(std::size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        best[std::size_t(i)] = -1;
        // The band of rows [j, i), grown upwards one row at a time.
        Span around;
        bool found = false;
        for (int j = i - 1; j >= 0; --j) {
            const Span& s = spans[std::size_t(j)];
            if (s.left < s.right) {
                if (!found) around = s;
                found = true;
                around.top = s.top;
                around.left = std::min(around.left, s.left);
                around.right = std::max(around.right, s.right);
            }
            const double area = found ? double(around.right - around.left) * double(around.bottom - around.top) + kBandCost : 0;
            const double cost = best[std::size_t(j)] + area;
            if (best[std::size_t(i)] < 0 || cost < best[std::size_t(i)]) {
                best[std::size_t(i)] = cost;
                from[std::size_t(i)] = j;
                last[std::size_t(i)] = found ? around : Span();
            }
        }
    }
    std::vector<Rect> bands;
    for (int i = n; i > 0; i = from[std::size_t(i)]) {
        const Span& s = last[std::size_t(i)];
        if (s.left < s.right) bands.push_back(Rect(s.left, s.top, s.right - s.left, s.bottom - s.top));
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
