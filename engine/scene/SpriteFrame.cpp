/*
 * init stores its arguments unchecked and never fails, so a null texture is accepted too.
 */
#include "engine/scene/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    return createAutoreleased<SpriteFrame>(texture, rect);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect)
{
    m_texture = texture;
    m_rect = rect;
    return true;
}

} // namespace engine
