#include "magic/MagicMenuItem.h"

#include "magic/MagicEnergySprite.h"

namespace {

const char* const kEnergyPicture = "magic_energy.png";

} // namespace

MagicMenuItem* MagicMenuItem::create(const char* sheetName, const std::string& frameName, const engine::Size& size,
                                     float timeDelay)
{
    return create(sheetName, frameName, size, timeDelay, nullptr, nullptr);
}

MagicMenuItem* MagicMenuItem::create(const char* sheetName, const std::string& frameName, const engine::Size& size,
                                     float timeDelay, engine::Object* target, Selector selector)
{
    return engine::createAutoreleased<MagicMenuItem>(sheetName, frameName, size, timeDelay, target, selector);
}

bool MagicMenuItem::init(const char* sheetName, const std::string& frameName, const engine::Size& size,
                         float timeDelay, engine::Object* target, Selector selector)
{
    if (!TiledSpriteButton::init(sheetName, frameName, size, target, selector)) return false;
    m_energySprite = MagicEnergySprite::create(kEnergyPicture, getContentSize(), timeDelay);
    addChild(m_energySprite, -1);
    return true;
}

void MagicMenuItem::reset()
{
    disable();
    if (m_energySprite) m_energySprite->start();
}

void MagicMenuItem::updateActive(engine::Vec2 point)
{
    if (containsPoint(point)) updateShow(m_normalImage, m_selectedImage);
}

void MagicMenuItem::up(engine::Touch* touch)
{
    TiledSpriteButton::up(touch);
    m_inTouch = containsPoint(touch->getLocation());
}

void MagicMenuItem::activate()
{
    if ((m_energySprite && m_energySprite->getInProgress()) || isEnabled()) return;
    TiledSpriteButton::activate();
    m_inTouch = false;
}

void MagicMenuItem::cleanup()
{
    TiledSpriteButton::cleanup();
    if (m_energySprite) m_energySprite->removeFromParentAndCleanup(true);
    m_energySprite = nullptr;
}
