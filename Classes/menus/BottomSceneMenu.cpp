#include "menus/BottomSceneMenu.h"

#include "engine/scene/MenuItem.h"
#include "menus/MenuItemToggle.h"

BottomSceneMenu* BottomSceneMenu::create(engine::Node* parent)
{
    return engine::createAutoreleased<BottomSceneMenu>(parent);
}

bool BottomSceneMenu::init(engine::Node* parent)
{
    if (!BottomMenu::init(parent)) return false;
    const engine::MenuItem* lastLink = getShareLinkTwo();
    MenuItemToggle* sound = getSoundMenuItem();
    sound->setPosition(lastLink->getPosition().x + lastLink->getContentSize().width + getMargin(),
                       sound->getPosition().y);
    return true;
}
