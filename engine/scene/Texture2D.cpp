#include "engine/scene/Texture2D.h"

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
    auto* result = new Texture2D();
    result->m_texture = texture;
    result->m_width = width;
    result->m_height = height;
    liveTextures().insert(result);
    // Vertex colours carry tints and opacity; the texture itself stays neutral.
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    result->autorelease();
    return result;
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

void Texture2D::dropAllNative()
{
    for (Texture2D* texture : liveTextures()) {
        if (texture->m_texture) SDL_DestroyTexture(texture->m_texture);
        texture->m_texture = nullptr;
    }
}

} // namespace engine
