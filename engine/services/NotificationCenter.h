#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Named events delivered to observers on the engine thread.
class NotificationCenter {
public:
    static NotificationCenter& instance();

    /// `observer` is borrowed and identifies the registration for removal.
    void addObserver(Object* observer, const std::string& name, std::function<void()> callback);
    void removeObserver(Object* observer, const std::string& name);
    void removeAllObservers(Object* observer);
    /// Observers added or removed during a post take effect after it.
    void postNotification(const std::string& name);

private:
    struct Entry {
        Object* observer;
        std::string name;
        std::function<void()> callback;
    };
    std::vector<Entry> m_entries;
};

} // namespace engine
