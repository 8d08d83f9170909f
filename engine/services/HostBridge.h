#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace engine {

/// What a host method returns: nothing, a boolean, an int, a float or a text.
using HostValue = std::variant<std::monostate, bool, int, float, std::string>;

/// Registry of the host's static methods, keyed by class path, method name and signature
/// ("com/vantorel/utils/AdsUtility", "getAdsHeight", "()F"). A method that is not
/// registered is "not found": the caller then does nothing.
class HostBridge {
public:
    using Method = std::function<HostValue()>;

    /// Replaces any method of the same key; an empty `method` unregisters it.
    static void registerMethod(const std::string& classPath, const std::string& name,
                               const std::string& signature, Method method);
    static void unregisterAll();
    static bool hasMethod(const std::string& classPath, const std::string& name,
                          const std::string& signature);
    /// Calls the method; nothing when it is not registered.
    static std::optional<HostValue> call(const std::string& classPath, const std::string& name,
                                         const std::string& signature);
};

} // namespace engine
