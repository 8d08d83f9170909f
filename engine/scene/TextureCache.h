#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Texture2D.h"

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
    void removeAllTextures();

private:
    Texture2D* load(const std::string& fullPath, Size drawnSize);

    std::map<std::string, Ref<Texture2D>> m_textures;
    std::set<std::string> m_reported;
};

} // namespace engine
