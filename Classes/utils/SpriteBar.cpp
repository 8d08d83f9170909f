/*
 * Adds a marker sprite to a bar and keeps it at the end of the fill. Each update lets the base
 * class change the fill first, then works out the marker's place from the fill's width.
 */
#include "utils/SpriteBar.h"

#include "engine/scene/Sprite.h"
#include "shell/ResourceContainer.h"
#include "shell/SpriteUtility.h"
#include "utils/Rectangle.h"

SpriteBar* SpriteBar::create(int marker, BarId id, const engine::Size& size,
                             const engine::Color4B& leftColor, const engine::Color4B& backColor)
{
    return engine::createAutoreleased<SpriteBar>(marker, id, size, leftColor, backColor);
}

bool SpriteBar::init(int marker, BarId id, const engine::Size& size, const engine::Color4B& leftColor,
                     const engine::Color4B& backColor)
{
    if (!Bar::init(id, size, leftColor, backColor)) return false;
    ResourceItem* item = ResourceContainer::resourceById(marker);
    m_sprite = engine::Sprite::create(item->getName());
    SpriteUtility::sizeSpriteProp(m_sprite, item->getSize());
    // Above the frame and both strips.
    addChild(m_sprite, static_cast<int>(getChildrenCount()));
    setSpritePosition();
    return true;
}

void SpriteBar::updateBar(float fraction)
{
    // Must come before setSpritePosition, which would otherwise place the marker by the previous
    // fill.
    Bar::updateBar(fraction);
    setSpritePosition();
}

void SpriteBar::setSpritePosition()
{
    // Bar::init fills the bar before the marker exists.
    if (!m_sprite) return;
    // With a fill 80 wide and a marker 20 wide, x is 80 - 10 = 70.
    const float fillWidth = m_fill->getRect().size.width;
    m_sprite->setPosition(fillWidth - m_sprite->getContentSize().width * 0.5f, 0);
}
