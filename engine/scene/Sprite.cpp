#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <tuple>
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

} // namespace

Sprite* Sprite::create(const std::string& file)
{
    Texture2D* texture = TextureCache::instance().addImage(file);
    return createAutoreleased<Sprite>(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return createAutoreleased<Sprite>(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createAutoreleased<Sprite>(texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createAutoreleased<Sprite>(frame);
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

bool Sprite::init(Texture2D* texture, const Rect& rect)
{
    if (!init()) return false;
    m_texture = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::init(SpriteFrame* frame)
{
    return frame ? init(frame->getTexture(), frame->getRect()) : init(nullptr, Rect());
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
    // Quads cover only the visible bands of the texture rectangle: transparent margins and
    // corners would cost as many pixels as the picture itself.
    const float texW = m_texture->getContentSize().width;
    const float texH = m_texture->getContentSize().height;
    const Color4B color{m_color.r, m_color.g, m_color.b, m_opacity};
    // What it hides is told first, so that its own quads are not cut by it.
    if (!m_backdrop) reportOccluders(renderer, world);
    for (const Rect& v : m_texture->visibleBands(m_textureRect)) {
        float left = v.minX() / texW, right = v.maxX() / texW;
        float top = v.minY() / texH, bottom = v.maxY() / texH;
        if (m_flipX) std::swap(left, right);
        if (m_flipY) std::swap(top, bottom);
        // The quad follows the texture rectangle; the content size only places the anchor.
        const Rect place = placeInNode(v);
        const Vertex bl{world.apply({place.minX(), place.minY()}), {left, bottom}, color};
        const Vertex br{world.apply({place.maxX(), place.minY()}), {right, bottom}, color};
        const Vertex tl{world.apply({place.minX(), place.maxY()}), {left, top}, color};
        const Vertex tr{world.apply({place.maxX(), place.maxY()}), {right, top}, color};
        if (m_backdrop) {
            renderer.drawBackdrop(m_texture.get(), {bl, br, tl, tr}, m_blend);
            continue;
        }
        const Vertex quad[6] = {bl, br, tl, tl, br, tr};
        renderer.drawTriangles(m_texture.get(), quad, 6, m_blend); // one batch for every band
    }
}

Rect Sprite::placeInNode(const Rect& part) const
{
    const Rect& r = m_textureRect;
    float x0 = part.minX() - r.minX(), x1 = part.maxX() - r.minX();
    float y0 = r.maxY() - part.maxY(), y1 = r.maxY() - part.minY();
    if (m_flipX) std::tie(x0, x1) = std::pair(r.size.width - x1, r.size.width - x0);
    if (m_flipY) std::tie(y0, y1) = std::pair(r.size.height - y1, r.size.height - y0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Only an upright sprite at full opacity that replaces what is below it hides it: a turned
// one would need its corners, a translucent or added one lets the backdrop through.
void Sprite::reportOccluders(Renderer& renderer, const AffineTransform& world) const
{
    if (m_opacity != 255 || m_blend == BlendMode::Additive || world.b != 0 || world.c != 0) return;
    for (const Rect& part : m_texture->opaqueParts(m_textureRect)) {
        const Rect place = placeInNode(part);
        const Vec2 a = world.apply({place.minX(), place.minY()}), b = world.apply({place.maxX(), place.maxY()});
        renderer.addOccluder(Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
    }
}

} // namespace engine
