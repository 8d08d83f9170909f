#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Named events delivered to observers on the engine thread.
class NotificationCenter {
public:
    static NotificationCenter& instance();

    /// `observer` is borrowed and identifies the registration for removal; adding the same
    /// observer and name again replaces the callback.
    void addObserver(Object* observer, const std::string& name, std::function<void()> callback);
    void removeObserver(Object* observer, const std::string& name);
    void removeAllObservers(Object* observer);
    /// Observers added during a post are first called by the next post; an observer removed
    /// during a post is not called again, not even later in that post (it may be gone).
    void postNotification(const std::string& name);

private:
    struct Entry {
        std::uint64_t id;
        Object* observer;
        std::string name;
        std::function<void()> callback;
    };
    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 1;
};

} // namespace engine
