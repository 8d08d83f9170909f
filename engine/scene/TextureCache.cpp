#include "engine/scene/TextureCache.h"

#include <cstdio>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/runtime/Director.h"
#include "engine/render/Renderer.h"
#include "engine/services/FileUtils.h"

namespace engine {

TextureCache& TextureCache::instance()
{
    // Never destroyed: the director empties it at shutdown, whatever the order of exit.
    static TextureCache& cache = *new TextureCache();
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    const std::string fullPath = FileUtils::fullPathForFilename(path);
    if (auto found = m_textures.find(fullPath); found != m_textures.end()) return found->second.get();

    Director& director = Director::instance();
    if (!director.isInitialized()) return nullptr; // logic-only runs have no video memory
    SDL_Texture* native = IMG_LoadTexture(director.getRenderer().native(), fullPath.c_str());
    if (!native) {
        if (m_reported.insert(fullPath).second)
            std::fprintf(stderr, "stonewatch: cannot load picture %s: %s\n", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    int width = 0, height = 0;
    SDL_QueryTexture(native, nullptr, nullptr, &width, &height);
    Texture2D* texture = Texture2D::create(native, width, height);
    m_textures[fullPath] = texture;
    return texture;
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
}

} // namespace engine
