/*
 * Keeps one process-wide table from class path, name and signature to a callable, and calls
 * entries by exact match on all three. Methods have to be registered before `call` or `hasMethod`
 * can find them.
 */
#include "engine/services/HostBridge.h"

#include <map>
#include <tuple>
#include <utility>

namespace engine {

namespace {

using MethodKey = std::tuple<std::string, std::string, std::string>;

// Built on first use, so a static initialiser in another source can already register methods.
std::map<MethodKey, HostBridge::Method>& registry()
{
    static std::map<MethodKey, HostBridge::Method> methods;
    return methods;
}

} // namespace

void HostBridge::registerMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature, Method method)
{
    MethodKey key(classPath, name, signature);
    // An empty method would be "found" yet unable to answer: treat it as unregistering.
    if (!method) {
        registry().erase(key);
        return;
    }
    registry()[std::move(key)] = std::move(method);
}

void HostBridge::unregisterAll()
{
    registry().clear();
}

bool HostBridge::hasMethod(const std::string& classPath, const std::string& name,
                           const std::string& signature)
{
    return registry().count(MethodKey(classPath, name, signature)) > 0;
}

std::optional<HostValue> HostBridge::call(const std::string& classPath, const std::string& name,
                                          const std::string& signature)
{
    const auto found = registry().find(MethodKey(classPath, name, signature));
    if (found == registry().end()) return std::nullopt;
    // A method that returns nothing still gives a filled optional, holding `monostate`, which
    // callers can tell from the `nullopt` of an unknown key.
    return found->second();
}

} // namespace engine
