/*
 * Adds a cooldown and an armed look to a tiled button. `reset` darkens it and starts the sweep
 * drawn behind it, and `activate` refuses to light it until that sweep has ended. `up` records
 * whether the finger was lifted on the button, which the magic manager reads when it decides on a
 * cast.
 */
#include "magic/MagicMenuItem.h"

#include "engine/action/Actions.h"
#include "magic/MagicEnergySprite.h"

namespace {

const char* const kEnergyPicture = "magic_energy.png";
constexpr int kArmedPulseTag = 7;
// Each half of the pulse takes this long, so a full cycle lasts 0.7 s.
constexpr float kArmedPulseTime = 0.35f;
constexpr engine::Color3B kArmedPulseColor{255, 214, 120};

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
    // The base `init` must come first, as the sweep takes its size from the finished button.
    m_energySprite = MagicEnergySprite::create(kEnergyPicture, getContentSize(), timeDelay);
    addChild(m_energySprite, -1);
    return true;
}

void MagicMenuItem::reset()
{
    disable();
    // A sweep already running carries on and is not restarted.
    if (m_energySprite) m_energySprite->start();
}

void MagicMenuItem::updateActive(engine::Vec2 point)
{
    if (containsPoint(point)) updateShow(m_normalImage, m_selectedImage);
}

void MagicMenuItem::setArmed(bool armed)
{
    m_armed = armed;
    m_inTouch = false;
    if (!m_selectedImage) return;
    // The old pulse and its tint are cleared first, so arming twice does not stack pulses and
    // disarming halfway leaves no colour behind.
    m_selectedImage->stopActionByTag(kArmedPulseTag);
    m_selectedImage->setColor({255, 255, 255});
    if (!armed) {
        // A disabled button keeps its dark look when disarmed.
        if (isEnabled()) updateShow(m_normalImage, m_selectedImage);
        return;
    }
    updateShow(m_selectedImage, m_normalImage);
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create({
        engine::TintTo::create(kArmedPulseTime, kArmedPulseColor.r, kArmedPulseColor.g, kArmedPulseColor.b),
        engine::TintTo::create(kArmedPulseTime, 255, 255, 255),
    }));
    pulse->setTag(kArmedPulseTag);
    m_selectedImage->runAction(pulse);
}

void MagicMenuItem::up(engine::Touch* touch)
{
    TiledSpriteButton::up(touch);
    // Must be up to date before the same touch reaches `MagicManager::cast`.
    m_inTouch = containsPoint(touch->getLocation());
    if (m_armed && m_enabled) updateShow(m_selectedImage, m_normalImage); // stays lit while armed
}

void MagicMenuItem::activate()
{
    // The manager calls this on every frame. Returning early for a lit button keeps `m_inTouch`
    // intact, or a tap on the shield could be forgotten before it is paid.
    if ((m_energySprite && m_energySprite->getInProgress()) || isEnabled()) return;
    TiledSpriteButton::activate();
    m_inTouch = false;
}

void MagicMenuItem::cleanup()
{
    TiledSpriteButton::cleanup();
    if (m_energySprite) m_energySprite->removeFromParentAndCleanup(true);
    // The other methods test this pointer, so they still work without the sweep.
    m_energySprite = nullptr;
}
