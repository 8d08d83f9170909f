/*
 * Turns a list of descriptors into one engine menu. Both `initMenu` overloads make the sprites,
 * wrap them in an item aimed at this layer and pass it to `appendItem`, which tags it, writes its
 * word and creates the menu on the first usable item. The finished menu is returned without being
 * placed or added to the layer; the caller does both.
 */
#include "menus/MenuLayer.h"

#include "menus/TiledMenuItem.h"
#include "shell/ButtonWord.h"
#include "shell/SpriteUtility.h"

engine::Menu* MenuLayer::initMenu(const char* sheetName, const SceneItems& items, int columns,
                                  int rows, engine::Size size)
{
    engine::Menu* menu = nullptr;
    for (const auto& descriptor : items) {
        auto tiles = SpriteUtility::initFromPlist(sheetName, descriptor->getButtonName(), columns, rows);
        appendItem(menu, TiledSpriteMenuItem::init(tiles, size, this, descriptor->getSelector()),
                   *descriptor);
    }
    // Runs after the loop because it works on the whole menu; `menu` is still null here when no
    // descriptor gave an item.
    ButtonWord::evenOut(menu);
    return menu;
}

engine::Menu* MenuLayer::initMenu(const char* sheetName, const MenuItems& items, engine::Size size)
{
    engine::Menu* menu = nullptr;
    for (const auto& descriptor : items) {
        engine::Sprite* normal = SpriteUtility::initFromPlist(sheetName, descriptor->getButtonName());
        engine::Sprite* selected =
            SpriteUtility::initFromPlist(sheetName, descriptor->getButtonSelectedName());
        SpriteUtility::sizeSpriteProp(normal, size);
        SpriteUtility::sizeSpriteProp(selected, size);
        appendItem(menu,
                   TiledSpriteMenuItem::makeItem(normal, selected, nullptr, this,
                                                 descriptor->getSelector()),
                   *descriptor);
    }
    ButtonWord::evenOut(menu);
    return menu;
}

// `menu` refers to the caller's own pointer, so the menu created for the first item is there for
// the next ones.
void MenuLayer::appendItem(engine::Menu*& menu, engine::MenuItem* item, const SceneItem& descriptor)
{
    // A frame missing from the sheet gives no item; the menu is built from the others.
    if (!item) return;
    item->setTag(static_cast<int>(descriptor.getId()));
    const char* wordKey = descriptor.getWordKey();
    // A word key set on the descriptor wins over the one derived from the frame name.
    ButtonWord::write(dynamic_cast<engine::MenuItemSprite*>(item),
                      wordKey ? std::string(wordKey) : ButtonWord::keyOfFrame(descriptor.getButtonName()));
    if (menu) {
        menu->addChild(item);
    } else {
        menu = engine::Menu::createWithItems({item});
    }
}
