#include "shell/SceneRouter.h"

#include <map>

#include "engine/runtime/Director.h"

namespace {

std::map<SceneId, SceneRouter::Factory>& factories()
{
    static std::map<SceneId, SceneRouter::Factory> table;
    return table;
}

} // namespace

void SceneRouter::setFactory(SceneId id, Factory factory)
{
    factories()[id] = std::move(factory);
}

engine::Scene* SceneRouter::make(SceneId id)
{
    const auto found = factories().find(id);
    return found == factories().end() || !found->second ? nullptr : found->second();
}

void SceneRouter::go(SceneId id)
{
    if (engine::Scene* scene = make(id)) engine::Director::instance().replaceScene(scene);
}

void SceneRouter::clear()
{
    factories().clear();
}
