/*
 * Pairs a texture with the part of it to show, so both travel as one object.
 */
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Texture2D.h"

namespace engine {

/// A rectangle of a texture (pixels, origin top-left).
class SpriteFrame : public Object {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    bool init(Texture2D* texture, const Rect& rect);
    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    Size getOriginalSize() const { return m_rect.size; }

private:
    // May be null, as in logic-only runs; the rectangle still gives a size.
    Ref<Texture2D> m_texture;
    Rect m_rect;
};

} // namespace engine
