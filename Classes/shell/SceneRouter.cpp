/*
 * Keeps one table from screen id to factory, prefetch callback and next screens, and builds and
 * shows scenes from it. go() replaces the running scene first and only then starts the prefetches
 * of the screens that may follow. Both setters create the row they need, so they may be called in
 * either order.
 */
#include "shell/SceneRouter.h"

#include <map>

#include "engine/runtime/Director.h"

namespace {

struct Route {
    SceneRouter::Factory factory;
    SceneRouter::Prefetch prefetch;
    std::vector<SceneId> next;
};

std::map<SceneId, Route>& routes()
{
    // Built on first use, so a caller never meets a table that is not constructed yet.
    static std::map<SceneId, Route> table;
    return table;
}

} // namespace

void SceneRouter::setFactory(SceneId id, Factory factory, Prefetch prefetch)
{
    Route& route = routes()[id];
    route.factory = std::move(factory);
    route.prefetch = std::move(prefetch);
}

void SceneRouter::setNextScreens(SceneId from, std::vector<SceneId> next)
{
    routes()[from].next = std::move(next);
}

engine::Scene* SceneRouter::make(SceneId id)
{
    const auto found = routes().find(id);
    // A row made by setNextScreens() alone has an empty factory, and calling an empty
    // std::function throws.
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
    // Only the next screens: pictures stay in memory once loaded, so readying every screen
    // held the pictures of screens the player may never see.
    const auto from = routes().find(shown);
    if (from == routes().end()) return;
    for (SceneId id : from->second.next) {
        const auto to = routes().find(id);
        if (id != shown && to != routes().end() && to->second.prefetch) to->second.prefetch();
    }
}

void SceneRouter::clear()
{
    routes().clear();
}
