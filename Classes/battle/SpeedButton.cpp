/*
 * Shows the current game speed on a stone button and steps it when tapped. A tap only calls
 * GameSpeed::next and leaves the label alone; showSpeed redraws the label when the change
 * notification arrives. The observer lives from onEnter to onExit, so the two must stay paired.
 */
#include "battle/SpeedButton.h"

#include <string>

#include "engine/scene/Label.h"
#include "engine/services/NotificationCenter.h"
#include "shell/FontUtility.h"
#include "shell/GameSpeed.h"
#include "shell/ResourceContainer.h"

namespace {
constexpr float kTextShare = 0.4f; // of the button's height
constexpr int kWordOrder = 1;      // above the stone, whichever of its looks shows
} // namespace

SpeedButton* SpeedButton::create() { return engine::createAutoreleased<SpeedButton>(); }

bool SpeedButton::init()
{
    ResourceItem* item = ResourceContainer::resourceById(ResourceSpeed);
    if (!item || !TiledSpriteButton::init(item->getName(), 2, 1, item->getSize(), this, selectorOf(&SpeedButton::cycle)))
        return false;
    const engine::Size size = getContentSize();
    m_label = FontUtility::create("", size.height * kTextShare);
    if (!m_label) return false;
    m_label->setAnchorPoint({0.5f, 0.5f});
    m_label->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_label->setOutline(1);
    addChild(m_label, kWordOrder);
    activate();
    showSpeed();
    return true;
}

void SpeedButton::cycle(engine::Object*) { GameSpeed::next(); }

void SpeedButton::onEnter()
{
    TiledSpriteButton::onEnter();
    engine::NotificationCenter::instance().addObserver(this, GameSpeed::kChangedNotification, [this] { showSpeed(); });
    // The speed may have changed while the button was off screen and not observing, so the label
    // is read afresh.
    showSpeed();
}

void SpeedButton::onExit()
{
    engine::NotificationCenter::instance().removeObserver(this, GameSpeed::kChangedNotification);
    TiledSpriteButton::onExit();
}

void SpeedButton::showSpeed()
{
    m_label->setString(std::to_string(GameSpeed::current()) + "x");
}
