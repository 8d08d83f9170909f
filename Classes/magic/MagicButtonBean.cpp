/*
 * Ties a spell to its button descriptor through two plain pointers, neither of which is retained.
 */
#include "magic/MagicButtonBean.h"

MagicButtonBean* MagicButtonBean::create(Magic* magic, SceneItem* sceneItem)
{
    return engine::createAutoreleased<MagicButtonBean>(magic, sceneItem);
}

bool MagicButtonBean::init(Magic* magic, SceneItem* sceneItem)
{
    setMagic(magic);
    setSceneItem(sceneItem);
    return true;
}
