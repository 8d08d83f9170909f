/*
 * Makes the menu items, menus and coin sprite of the shops, with standard sizes taken from
 * ResourceContainer. button looks up the word key and the common design size and hands over to
 * wordButton, which cuts three tiles from the sheet frame, builds the item and writes the word on
 * it. Callers then group items with menuOf.
 */
#include "upgrade/ShopButtons.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "menus/TiledMenuItem.h"
#include "shell/ButtonWord.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SpriteUtility.h"

namespace {

constexpr const char* kButtonsSheet = "buttons.plist";

} // namespace

engine::MenuItem* ShopButtons::button(const char* frameName, engine::Object* target, Selector selector)
{
    return wordButton(frameName, ButtonWord::keyOfFrame(frameName),
                      ResourceContainer::resourceById(ResourceButtons)->getSize(), target, selector);
}

engine::MenuItem* ShopButtons::wordButton(const char* frameName, const std::string& wordKey, engine::Size designSize,
                                          engine::Object* target, Selector selector)
{
    const SpriteUtility::Sprites tiles = SpriteUtility::initFromPlist(kButtonsSheet, frameName, 3, 1);
    engine::MenuItemImage* item = TiledImageMenuItem::init(tiles, designSize, target, selector);
    if (item) item->setAnchorPoint({0, 0});
    ButtonWord::write(item, wordKey);
    return item;
}

engine::Size ShopButtons::buttonSize()
{
    // Scales the same design size that button uses, so a layout can be computed before any button
    // exists.
    return GlobalUtility::sizeProp(ResourceContainer::resourceById(ResourceButtons)->getSize());
}

engine::Menu* ShopButtons::menuOf(const std::vector<engine::MenuItem*>& items, engine::Vec2 position)
{
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setPosition(position);
    return menu;
}

engine::Sprite* ShopButtons::coinSprite()
{
    ResourceItem* coin = ResourceContainer::resourceById(ResourceCoin);
    engine::Sprite* sprite = engine::Sprite::create(coin->getName());
    // This also anchors the coin at its bottom-left corner, so callers place it by that corner.
    SpriteUtility::sizeSpriteProp(sprite, coin->getSize());
    return sprite;
}
