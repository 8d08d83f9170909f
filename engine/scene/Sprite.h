#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

namespace engine {

/// How a picture meets what is below it; `Opaque` overwrites (cheapest, for pictures without
/// transparency such as a full-screen background).
enum class BlendMode { Alpha, Additive, Opaque };

/// A textured rectangle: two triangles with the node's colour and opacity per vertex.
/// Anchored at its centre by default. A sprite without a texture draws nothing.
class Sprite : public Node {
public:
    /// From an image file; an image that cannot be loaded gives an empty sprite.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    /// `rect` in pixels of the texture, origin top-left.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    /// A null texture makes an empty sprite, never a failure.
    bool init(Texture2D* texture, const Rect& rect);
    bool init(SpriteFrame* frame);

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture);
    /// The part of the texture shown, in pixels; also sets the content size to its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }
    void setDisplayFrame(SpriteFrame* frame);
    /// A frame holding the texture and rectangle now shown.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipX(bool flip) { m_flipX = flip; }
    bool isFlipX() const { return m_flipX; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipY() const { return m_flipY; }
    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }
    /// A backdrop lies below everything drawn after it in the frame (a full-screen background
    /// drawn first): what opaque sprites drawn later hide of it is not drawn.
    void setBackdrop(bool backdrop) { m_backdrop = backdrop; }
    bool isBackdrop() const { return m_backdrop; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    /// `part` of the texture rectangle (pixels, origin top-left) placed in the node (y up),
    /// mirrored where the picture is flipped.
    Rect placeInNode(const Rect& part) const;
    void reportOccluders(Renderer& renderer, const AffineTransform& world) const;

    Ref<Texture2D> m_texture;
    Rect m_textureRect;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Alpha;
    bool m_backdrop = false;
};

} // namespace engine
