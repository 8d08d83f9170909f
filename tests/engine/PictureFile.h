#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Color.h"

/// Pictures for engine tests, written and read as PNG files.
namespace picture_file {

/// Writes a `width` × `height` PNG whose pixel (x, y) (origin top-left) is `colorAt(x, y)`.
inline void write(const std::filesystem::path& path, int width, int height,
                  const std::function<engine::Color4B(int, int)>& colorAt)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = colorAt(x, y);
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            Uint8* p = row + 4 * x;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
}

/// A PNG read back as RGBA pixels; empty when it cannot be read.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<engine::Color4B> data;
    engine::Color4B at(int x, int y) const { return data[std::size_t(y * width + x)]; }
};

inline Pixels read(const std::filesystem::path& path)
{
    Pixels result;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return result;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    result.width = rgba->w;
    result.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + 4 * x;
            result.data.push_back({p[0], p[1], p[2], p[3]});
        }
    SDL_FreeSurface(rgba);
    return result;
}

} // namespace picture_file
