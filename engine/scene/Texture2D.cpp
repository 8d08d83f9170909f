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
    if (m_texture)
        SDL_SetTextureScaleMode(m_texture, filter == TextureFilter::Smooth ? SDL_ScaleModeLinear
                                                                           : SDL_ScaleModeNearest);
}

void Texture2D::setVisibleCells(std::vector<std::uint8_t> cells, int columns)
{
    m_visibleCells = std::move(cells);
    m_cellColumns = columns;
}

Rect Texture2D::visiblePart(const Rect& rect) const
{
    if (m_visibleCells.empty() || m_cellColumns <= 0) return rect;
    const int rows = int(m_visibleCells.size()) / m_cellColumns;
    const int c0 = std::max(0, int(std::floor(rect.minX() / kVisibilityCell)));
    const int r0 = std::max(0, int(std::floor(rect.minY() / kVisibilityCell)));
    const int c1 = std::min(m_cellColumns, int(std::ceil(rect.maxX() / kVisibilityCell)));
    const int r1 = std::min(rows, int(std::ceil(rect.maxY() / kVisibilityCell)));
    int left = c1, right = c0 - 1, top = r1, bottom = r0 - 1;
    for (int row = r0; row < r1; ++row) {
        for (int column = c0; column < c1; ++column) {
            if (!m_visibleCells[std::size_t(row * m_cellColumns + column)]) continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < left) return Rect(rect.origin, Size());
    const float x0 = std::max(rect.minX(), float(left * kVisibilityCell));
    const float y0 = std::max(rect.minY(), float(top * kVisibilityCell));
    const float x1 = std::min(rect.maxX(), float((right + 1) * kVisibilityCell));
    const float y1 = std::min(rect.maxY(), float((bottom + 1) * kVisibilityCell));
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void Texture2D::dropAllNative()
{
    for (Texture2D* texture : liveTextures()) {
        if (texture->m_texture) SDL_DestroyTexture(texture->m_texture);
        texture->m_texture = nullptr;
    }
}

} // namespace engine
