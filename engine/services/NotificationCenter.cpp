#include "engine/services/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace engine {

NotificationCenter& NotificationCenter::instance()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Object* observer, const std::string& name,
                                     std::function<void()> callback)
{
    for (Entry& entry : m_entries) {
        if (entry.observer == observer && entry.name == name) {
            entry.callback = std::move(callback);
            return;
        }
    }
    m_entries.push_back({m_nextId++, observer, name, std::move(callback)});
}

void NotificationCenter::removeObserver(Object* observer, const std::string& name)
{
    std::erase_if(m_entries, [&](const Entry& entry) {
        return entry.observer == observer && entry.name == name;
    });
}

void NotificationCenter::removeAllObservers(Object* observer)
{
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.observer == observer; });
}

void NotificationCenter::postNotification(const std::string& name)
{
    // Callbacks may add and remove observers (or post again): walk a list of ids taken before
    // the first call and look each one up afresh.
    std::vector<std::uint64_t> ids;
    for (const Entry& entry : m_entries) {
        if (entry.name == name) ids.push_back(entry.id);
    }
    for (const std::uint64_t id : ids) {
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [id](const Entry& entry) { return entry.id == id; });
        if (found == m_entries.end()) continue;
        // A copy, so that a callback removing its own registration keeps running.
        const std::function<void()> callback = found->callback;
        if (callback) callback();
    }
}

} // namespace engine
