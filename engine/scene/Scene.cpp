/*
 * Reads the window size from the director once, in init, so the director must know it before
 * create is called.
 */
#include "engine/scene/Scene.h"

#include "engine/runtime/Director.h"

namespace engine {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

bool Scene::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0, 0});
    setContentSize(Director::instance().getWinSize());
    return true;
}

} // namespace engine
