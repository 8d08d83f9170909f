#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>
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

namespace {

// A 32-bit copy of `picture` at `width` by `height`, smoothly resampled; null on failure.
SDL_Surface* resampled(SDL_Surface* picture, int width, int height)
{
    SDL_Surface* source = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const bool done = source && target && SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0;
    SDL_FreeSurface(source);
    if (done) return target;
    SDL_FreeSurface(target);
    return nullptr;
}

// Marks each cell of the picture that holds a pixel not wholly transparent; nothing for a
// picture without transparency.
void recordVisibility(SDL_Surface* picture, Texture2D* texture)
{
    if (!SDL_ISPIXELFORMAT_ALPHA(picture->format->format)) return;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!pixels) return;
    constexpr int cell = Texture2D::kVisibilityCell;
    const int columns = (pixels->w + cell - 1) / cell, rows = (pixels->h + cell - 1) / cell;
    std::vector<std::uint8_t> cells(std::size_t(columns * rows), 0);
    SDL_LockSurface(pixels);
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + std::ptrdiff_t(y) * pixels->pitch;
        for (int x = 0; x < pixels->w; ++x) {
            if (row[4 * x + 3] != 0) cells[std::size_t((y / cell) * columns + x / cell)] = 1;
        }
    }
    SDL_UnlockSurface(pixels);
    SDL_FreeSurface(pixels);
    texture->setVisibleCells(std::move(cells), columns);
}

} // namespace

Texture2D* TextureCache::addImage(const std::string& path)
{
    return addImage(path, Size());
}

Texture2D* TextureCache::addImage(const std::string& path, Size drawnSize)
{
    const std::string fullPath = FileUtils::fullPathForFilename(path);
    const int width = int(std::lround(drawnSize.width)), height = int(std::lround(drawnSize.height));
    const std::string key = width > 0 && height > 0
        ? fullPath + "@" + std::to_string(width) + "x" + std::to_string(height) : fullPath;
    if (auto found = m_textures.find(key); found != m_textures.end()) return found->second.get();
    if (!Director::instance().isInitialized()) return nullptr; // logic-only runs have no video memory
    Texture2D* texture = load(fullPath, {float(width), float(height)});
    if (texture) m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::load(const std::string& fullPath, Size drawnSize)
{
    SDL_Surface* picture = IMG_Load(fullPath.c_str());
    if (!picture) {
        if (m_reported.insert(fullPath).second)
            std::fprintf(stderr, "stonewatch: cannot load picture %s: %s\n", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    const int width = int(drawnSize.width), height = int(drawnSize.height);
    if (width > 0 && height > 0 && (width < picture->w || height < picture->h)) {
        if (SDL_Surface* smaller = resampled(picture, std::min(width, picture->w), std::min(height, picture->h))) {
            SDL_FreeSurface(picture);
            picture = smaller;
        }
    }
    SDL_Texture* native = SDL_CreateTextureFromSurface(Director::instance().getRenderer().native(), picture);
    if (!native) {
        if (m_reported.insert(fullPath).second)
            std::fprintf(stderr, "stonewatch: cannot load picture %s: %s\n", fullPath.c_str(), SDL_GetError());
        SDL_FreeSurface(picture);
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(native, picture->w, picture->h);
    recordVisibility(picture, texture);
    SDL_FreeSurface(picture);
    return texture;
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
}

} // namespace engine
