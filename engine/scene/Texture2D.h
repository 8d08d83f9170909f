#pragma once

#include <set>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

struct SDL_Texture;

namespace engine {

enum class TextureFilter { Smooth, Pixelated };

/// A picture in video memory. Sizes in pixels (= points).
class Texture2D : public Object {
public:
    /// Takes ownership of `texture`.
    static Texture2D* create(SDL_Texture* texture, int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return {float(m_width), float(m_height)}; }
    void setFilter(TextureFilter filter);
    /// Smooth (linear) filtering.
    void setAntiAliasTexParameters() { setFilter(TextureFilter::Smooth); }
    /// Nearest-neighbour filtering.
    void setAliasTexParameters() { setFilter(TextureFilter::Pixelated); }
    TextureFilter getFilter() const { return m_filter; }
    /// Repeat beyond the edges; SDL clamps, so this is recorded only.
    void setRepeat(bool repeat) { m_repeat = repeat; }
    bool getRepeat() const { return m_repeat; }
    bool hasPremultipliedAlpha() const { return false; }
    SDL_Texture* native() const { return m_texture; }

private:
    friend class Director;
    /// Destroys the video memory of every texture (the renderer goes away); the objects stay
    /// valid and draw nothing.
    static void dropAllNative();
    static std::set<Texture2D*>& liveTextures();

    SDL_Texture* m_texture = nullptr;
    int m_width = 0;
    int m_height = 0;
    TextureFilter m_filter = TextureFilter::Smooth;
    bool m_repeat = false;
};

} // namespace engine
