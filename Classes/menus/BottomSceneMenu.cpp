/*
 * Builds the common bar, then moves its sound toggle to the end of the link row.
 */
#include "menus/BottomSceneMenu.h"

#include "menus/MenuItemToggle.h"

BottomSceneMenu* BottomSceneMenu::create(engine::Node* parent)
{
    return engine::createAutoreleased<BottomSceneMenu>(parent);
}

bool BottomSceneMenu::init(engine::Node* parent)
{
    if (!BottomMenu::init(parent)) return false;
    MenuItemToggle* sound = getSoundMenuItem();
    // With no links this is half a margin from the left edge; the height stays as it was.
    sound->setPosition(getNextLinkX(), sound->getPosition().y);
    return true;
}
