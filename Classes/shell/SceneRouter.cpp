#include "shell/SceneRouter.h"

#include <map>

#include "engine/runtime/Director.h"

namespace {

struct Route {
    SceneRouter::Factory factory;
    SceneRouter::Prefetch prefetch;
};

std::map<SceneId, Route>& routes()
{
    static std::map<SceneId, Route> table;
    return table;
}

} // namespace

void SceneRouter::setFactory(SceneId id, Factory factory, Prefetch prefetch)
{
    routes()[id] = {std::move(factory), std::move(prefetch)};
}

engine::Scene* SceneRouter::make(SceneId id)
{
    const auto found = routes().find(id);
    return found == routes().end() || !found->second.factory ? nullptr : found->second.factory();
}

void SceneRouter::go(SceneId id)
{
    engine::Scene* scene = make(id);
    if (!scene) return;
    engine::Director::instance().replaceScene(scene);
    prefetchFrom(id);
}

void SceneRouter::prefetchFrom(SceneId shown)
{
    for (const auto& [id, route] : routes()) {
        if (id != shown && route.prefetch) route.prefetch();
    }
}

void SceneRouter::clear()
{
    routes().clear();
}
