/*
 * Draws one frame as a grid of nine quads whose border cells keep their inset size while the
 * middle ones stretch. init takes the content size from the frame and a third of each side for the
 * insets, and both may be changed later. draw works out the grid afresh from the frame, insets and
 * content size on each call, so no setter has to mark anything as stale.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {

// Three spans along one side: the fixed start, the stretched middle and the fixed end.
// When the side is shorter than both fixed parts, they shrink in proportion.
std::array<float, 4> cuts(float start, float end, float length)
{
    const float fixed = start + end;
    // With start 10, end 30 and length 20, shrink is 0.5 and the cuts are 0, 5, 5, 20: the middle
    // closes up and the ends never cross.
    const float shrink = fixed > length && fixed > 0 ? length / fixed : 1;
    return {0, start * shrink, length - end * shrink, length};
}

} // namespace

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createAutoreleased<Scale9Sprite>(frame);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(name));
}

bool Scale9Sprite::init(SpriteFrame* frame)
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    m_frame = frame;
    // Without a frame the insets stay zero, and draw returns before using them.
    if (!frame) return true;
    const Size size = frame->getRect().size;
    setCapInsets(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
    setContentSize(size);
    return true;
}

void Scale9Sprite::setCapInsets(float left, float top, float right, float bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& world)
{
    Texture2D* texture = m_frame ? m_frame->getTexture() : nullptr;
    if (!texture || !texture->native()) return;
    const Rect& frame = m_frame->getRect();
    const float texW = texture->getContentSize().width, texH = texture->getContentSize().height;

    // Node space grows upward from the bottom edge; the frame grows downward from its top.
    const auto xs = cuts(m_left, m_right, m_contentSize.width);
    // Bottom goes first because ys climbs from the node's lower edge.
    const auto ys = cuts(m_bottom, m_top, m_contentSize.height);
    const std::array<float, 4> us{frame.origin.x, frame.origin.x + m_left,
                                  frame.origin.x + frame.size.width - m_right, frame.origin.x + frame.size.width};
    // Listed from the frame's bottom edge up, so that index j means the same cut in ys and vs. A
    // frame at y 100, 30 high with insets of 10, gives 130, 120, 110, 100.
    const std::array<float, 4> vs{frame.origin.y + frame.size.height, frame.origin.y + frame.size.height - m_bottom,
                                  frame.origin.y + m_top, frame.origin.y};
    const Color4B color{m_color.r, m_color.g, m_color.b, m_opacity};

    std::array<Vertex, 9 * 6> vertices;
    std::size_t n = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            auto corner = [&](int i, int j) {
                return Vertex{world.apply({xs[i], ys[j]}), {us[i] / texW, vs[j] / texH}, color};
            };
            const Vertex bl = corner(column, row), br = corner(column + 1, row);
            const Vertex tl = corner(column, row + 1), tr = corner(column + 1, row + 1);
            // Both triangles share the diagonal from tl to br.
            for (const Vertex& v : {bl, br, tl, tl, br, tr}) vertices[n++] = v;
        }
    renderer.drawTriangles(texture, vertices.data(), int(n));
}

} // namespace engine
