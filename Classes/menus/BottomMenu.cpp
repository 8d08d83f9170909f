/*
 * Builds a menu with the sound toggle at the right and a row of link buttons growing from the
 * left, then adds it to the parent. The stored sound preference decides the state: sound() flips
 * it, and update() brings both the music and the toggle picture in line with it. Derived bars call
 * init() first, then extend the row through addLinkItem() or move the toggle.
 */
#include "menus/BottomMenu.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "menus/MenuItemToggle.h"
#include "menus/TiledMenuItem.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"
#include "shell/URLUtility.h"

namespace {
constexpr engine::Size kLinkSize{30, 30};
constexpr float kMarginOfToggle = 0.2f;
} // namespace

bool BottomMenu::init(engine::Node* parent)
{
    ResourceItem* soundResource = ResourceContainer::resourceById(ResourceSound);
    m_soundMenuItem = TiledSpriteMenuItem::createToggle(soundResource->getName(),
                                                       soundResource->getSize(), this,
                                                       selectorOf(&BottomMenu::sound));
    if (!m_soundMenuItem) return false;
    m_soundMenuItem->setAnchorPoint({0, 0});
    const engine::Size toggleSize = m_soundMenuItem->getContentSize();
    m_margin = kMarginOfToggle * toggleSize.width;

    m_menu = engine::Menu::create();
    m_menu->setPosition(0, 0);
    m_soundMenuItem->setPosition(GlobalUtility::screenWidth() - toggleSize.width - m_margin, m_margin);
    m_menu->addChild(m_soundMenuItem);

    // With a toggle 40 wide the margin is 8, so the first link starts at 4 and, if that link is 30
    // wide, the next at 4 + 30 + 4 = 38.
    m_nextLinkX = 0.5f * m_margin;
    if (URLUtility::isAvailable("facebook")) addLinkItem("facebook.png", selectorOf(&BottomMenu::facebook));
    if (URLUtility::isAvailable("twitter")) addLinkItem("twitter.png", selectorOf(&BottomMenu::twitter));

    parent->addChild(m_menu);
    update();
    return true;
}

// Needs the menu and margin that init() sets up, and moves m_nextLinkX on, so the order of calls
// is the order on screen.
void BottomMenu::addLinkItem(const char* fileName, Selector action)
{
    engine::Sprite* picture = engine::Sprite::create(fileName);
    SpriteUtility::sizeSpriteProp(picture, kLinkSize);
    engine::MenuItem* item =
        TiledSpriteMenuItem::makeItem(picture, nullptr, nullptr, this, action);
    item->setAnchorPoint({0, 0});
    item->setPosition(m_nextLinkX, m_margin);
    m_nextLinkX += item->getContentSize().width + 0.5f * m_margin;
    m_menu->addChild(item);
}

MenuItemToggle* BottomMenu::getSoundMenuItem() const { return m_soundMenuItem; }
void BottomMenu::setSoundMenuItem(MenuItemToggle* toggle) { m_soundMenuItem = toggle; }

void BottomMenu::sound(engine::Object*)
{
    SettingsManager::setPrefsById(PrefSound, !SettingsManager::prefsById(PrefSound));
    update();
}

void BottomMenu::update()
{
    SoundManager::updateBackgroundMusic();
    // Index 0 stands for sound on, 1 for sound off.
    m_soundMenuItem->setSelectedIndex(SettingsManager::prefsById(PrefSound) ? 0 : 1);
}

void BottomMenu::facebook(engine::Object*) { URLUtility::facebook(); }
void BottomMenu::twitter(engine::Object*) { URLUtility::twitter(); }
