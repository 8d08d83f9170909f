#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Texture2D.h"

struct SDL_Surface;

namespace engine {

/// Textures by file, loaded once. Paths are resolved with `FileUtils::fullPathForFilename`.
class TextureCache {
public:
    static TextureCache& instance();

    /// The texture of an image file; null (reported once on standard error, naming the file)
    /// when it cannot be loaded.
    Texture2D* addImage(const std::string& path);
    /// The picture resampled once to `drawnSize` pixels where it is larger, so that drawing it
    /// at that size reads no more pixels than it shows; as `addImage` otherwise.
    Texture2D* addImage(const std::string& path, Size drawnSize);
    /// Starts decoding a picture on a worker thread, so that a later `addImage` with the same
    /// path and size only hands it to the renderer: a scene about to be shown asks for its
    /// pictures this way and its first frame is not slow.
    void prefetch(const std::string& path, Size drawnSize = Size());
    /// Hands pictures whose decoding is done to the renderer until `deadline` (a steady-clock
    /// time) has passed, so that a scene shown later finds them in video memory: the director
    /// calls it every frame with what is left of a few milliseconds.
    void uploadDecoded(std::chrono::steady_clock::time_point deadline);
    /// Also waits for the pictures being decoded and drops them.
    void removeAllTextures();

private:
    /// A picture read from its file, ready for the renderer; what went wrong otherwise.
    struct Decoded {
        SDL_Surface* picture = nullptr;
        std::vector<std::uint8_t> cells;
        int cellColumns = 0;
        bool opaque = false;
        std::string error;
    };
    static std::string keyOf(const std::string& fullPath, Size drawnSize);
    static Decoded decode(const std::string& fullPath, Size drawnSize);
    Texture2D* upload(const std::string& fullPath, Decoded decoded);

    struct Pending {
        std::string fullPath;
        std::future<Decoded> decoded;
    };
    std::map<std::string, Pending> m_decoding;

    std::map<std::string, Ref<Texture2D>> m_textures;
    std::set<std::string> m_reported;
};

} // namespace engine
