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

void Texture2D::setVisibleCells(std::vector<std::uint8_t> cells, int columns)
{
    m_visibleCells = std::move(cells);
    m_cellColumns = columns;
    m_bandsByRect.clear();
}

namespace {

// What one more band costs beside the pixels it covers (two more triangles to set up), in
// texture pixels: a band is split off only where that saves more than this.
constexpr int kBandCost = 256;

struct CellSpan {
    int left, right; // cells [left, right); empty when left >= right
};

} // namespace

const std::vector<Rect>& Texture2D::visibleBands(const Rect& rect) const
{
    const auto key = std::tuple(rect.minX(), rect.minY(), rect.size.width, rect.size.height);
    auto found = m_bandsByRect.find(key);
    if (found == m_bandsByRect.end()) found = m_bandsByRect.emplace(key, findVisibleBands(rect)).first;
    return found->second;
}

// Splits the rows of visible cells into bands by dynamic programming: the fewest pixels
// covered, each band paying kBandCost. Rows are at most a few hundred, so the quadratic walk
// is cheap beside a frame, and it runs once per rectangle.
std::vector<Rect> Texture2D::findVisibleBands(const Rect& rect) const
{
    if (m_visibleCells.empty() || m_cellColumns <= 0) return {rect};
    const int rows = int(m_visibleCells.size()) / m_cellColumns;
    const int c0 = std::max(0, int(std::floor(rect.minX() / kVisibilityCell)));
    const int r0 = std::max(0, int(std::floor(rect.minY() / kVisibilityCell)));
    const int c1 = std::min(m_cellColumns, int(std::ceil(rect.maxX() / kVisibilityCell)));
    const int r1 = std::min(rows, int(std::ceil(rect.maxY() / kVisibilityCell)));
    std::vector<CellSpan> spans;
    for (int row = r0; row < r1; ++row) {
        CellSpan span{c1, c0};
        for (int column = c0; column < c1; ++column) {
            if (!m_visibleCells[std::size_t(row * m_cellColumns + column)]) continue;
            span.left = std::min(span.left, column);
            span.right = column + 1;
        }
        spans.push_back(span);
    }
    const int n = int(spans.size());
    constexpr int kCellArea = kVisibilityCell * kVisibilityCell;
    // best[i]: the least cost of rows [0, i); from[i]: where the last band of it starts.
    std::vector<long> best(std::size_t(n) + 1, 0);
    std::vector<int> from(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        best[std::size_t(i)] = -1;
        int left = c1, right = c0;
        for (int j = i - 1; j >= 0; --j) {
            left = std::min(left, spans[std::size_t(j)].left);
            right = std::max(right, spans[std::size_t(j)].right);
            const long band = right > left ? long(right - left) * (i - j) * kCellArea + kBandCost : 0;
            const long cost = best[std::size_t(j)] + band;
            if (best[std::size_t(i)] < 0 || cost < best[std::size_t(i)]) {
                best[std::size_t(i)] = cost;
                from[std::size_t(i)] = j;
            }
        }
    }
    std::vector<Rect> bands;
    for (int i = n; i > 0; i = from[std::size_t(i)]) {
        int left = c1, right = c0;
        for (int j = from[std::size_t(i)]; j < i; ++j) {
            left = std::min(left, spans[std::size_t(j)].left);
            right = std::max(right, spans[std::size_t(j)].right);
        }
        if (right <= left) continue;
        const float x0 = std::max(rect.minX(), float(left * kVisibilityCell));
        const float y0 = std::max(rect.minY(), float((r0 + from[std::size_t(i)]) * kVisibilityCell));
        const float x1 = std::min(rect.maxX(), float(right * kVisibilityCell));
        const float y1 = std::min(rect.maxY(), float((r0 + i) * kVisibilityCell));
        bands.push_back(Rect(x0, y0, x1 - x0, y1 - y0));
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
