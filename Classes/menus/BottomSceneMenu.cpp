#include "menus/BottomSceneMenu.h"

BottomSceneMenu* BottomSceneMenu::create(engine::Node* parent)
{
    return engine::createAutoreleased<BottomSceneMenu>(parent);
}
