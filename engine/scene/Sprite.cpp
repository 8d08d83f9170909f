#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

Rect wholeTexture(Texture2D* texture)
{
    return texture ? Rect({0, 0}, texture->getContentSize()) : Rect();
}

Sprite* makeSprite(Texture2D* texture, const Rect& rect)
{
    auto* sprite = new Sprite();
    sprite->initWithTexture(texture, rect);
    sprite->autorelease();
    return sprite;
}

} // namespace

Sprite* Sprite::create(const std::string& file)
{
    Texture2D* texture = TextureCache::instance().addImage(file);
    return makeSprite(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return makeSprite(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return makeSprite(texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* sprite = new Sprite();
    sprite->initWithSpriteFrame(frame);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(name));
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!init()) return false;
    m_texture = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    return frame ? initWithTexture(frame->getTexture(), frame->getRect()) : initWithTexture(nullptr, Rect());
}

void Sprite::setTexture(Texture2D* texture)
{
    m_texture = texture;
    if (texture && m_textureRect.size == Size()) setTextureRect(wholeTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect)
{
    m_textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) return;
    m_texture = frame->getTexture();
    setTextureRect(frame->getRect());
}

SpriteFrame* Sprite::displayFrame() const
{
    return SpriteFrame::create(m_texture.get(), m_textureRect);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_textureRect;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!m_texture || !m_texture->native()) return;
    const float texW = float(m_texture->getPixelsWide());
    const float texH = float(m_texture->getPixelsHigh());
    const Rect& r = m_textureRect;
    float left = r.origin.x / texW, right = (r.origin.x + r.size.width) / texW;
    float top = r.origin.y / texH, bottom = (r.origin.y + r.size.height) / texH;
    if (m_flipX) std::swap(left, right);
    if (m_flipY) std::swap(top, bottom);

    // The quad follows the texture rectangle; the content size only places the anchor.
    const float w = r.size.width, h = r.size.height;
    const Color4B color{m_color.r, m_color.g, m_color.b, m_opacity};
    const Vertex bl{world.apply({0, 0}), {left, bottom}, color};
    const Vertex br{world.apply({w, 0}), {right, bottom}, color};
    const Vertex tl{world.apply({0, h}), {left, top}, color};
    const Vertex tr{world.apply({w, h}), {right, top}, color};
    const Vertex quad[6] = {bl, br, tl, tl, br, tr};
    renderer.drawTriangles(m_texture.get(), quad, 6, m_blend);
}

} // namespace engine
