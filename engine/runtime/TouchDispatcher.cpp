/*
 * Turns finger events into calls on a priority-sorted list of borrowed delegates. A Touch object
 * is kept per finger from its begin to its end or cancel, and each handler records the ids its
 * delegate claimed, so later events go to the claimants alone. While a dispatch runs the handler
 * list is frozen: additions and removals wait in two queues that applyPending empties afterwards.
 * Events that arrive while disabled or from inside a dispatch are dropped, not queued.
 */
#include "engine/runtime/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {
template <typename T>
bool contains(const std::vector<T>& values, const T& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
} // namespace

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate) return;
    Handler handler{delegate, priority, swallowsTouches, {}};
    if (m_dispatching) {
        m_toAdd.push_back(std::move(handler));
        return;
    }
    bool present = std::any_of(m_handlers.begin(), m_handlers.end(),
                               [&](const Handler& h) { return h.delegate == delegate; });
    if (present) return;
    // Equal priorities keep their registration order.
    auto at = std::upper_bound(m_handlers.begin(), m_handlers.end(), priority,
                               [](int p, const Handler& h) { return p < h.priority; });
    // With priorities -1, 0, 0, 5 a new 0 goes in at index 3, after the equal ones and before the
    // 5.
    m_handlers.insert(at, std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    if (m_dispatching) {
        // It hears nothing more: it may be going away.
        std::erase_if(m_toAdd, [&](const Handler& h) { return h.delegate == delegate; });
        m_toRemove.push_back(delegate);
        return;
    }
    std::erase_if(m_handlers, [&](const Handler& h) { return h.delegate == delegate; });
}

void TouchDispatcher::removeAllDelegates()
{
    if (m_dispatching) {
        m_toAdd.clear();
        for (const Handler& h : m_handlers)
            m_toRemove.push_back(h.delegate);
        return;
    }
    m_handlers.clear();
}

// Answers for the state after the running dispatch: a queued removal already counts as gone and a
// queued addition as present.
bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const
{
    auto is = [&](const Handler& h) { return h.delegate == delegate; };
    bool removed = std::find(m_toRemove.begin(), m_toRemove.end(), delegate) != m_toRemove.end();
    return (!removed && std::any_of(m_handlers.begin(), m_handlers.end(), is)) ||
           std::any_of(m_toAdd.begin(), m_toAdd.end(), is);
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 location)
{
    if (!m_enabled || m_dispatching) return;
    Ref<Touch> touch;
    if (phase == TouchPhase::Began) {
        // A finger that begins again lost its end somewhere: end its old claims first.
        if (auto old = m_touches.find(id); old != m_touches.end())
            dispatch(TouchPhase::Cancelled, id, old->second->getLocation());
        touch = Touch::create(id, location);
        m_touches[id] = touch;
    } else {
        auto it = m_touches.find(id);
        if (it == m_touches.end()) return;
        touch = it->second;
        touch->moveTo(location);
        // The finger is forgotten before the delegates hear the end; the local reference keeps the
        // touch alive through the loop.
        if (phase != TouchPhase::Moved) m_touches.erase(it);
    }

    m_dispatching = true;
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
        // This reference stays valid across the callbacks because m_handlers does not change while
        // m_dispatching is set.
        Handler& h = m_handlers[i];
        if (contains(m_toRemove, h.delegate)) continue;
        if (phase == TouchPhase::Began) {
            if (!h.delegate->touchBegan(touch)) continue;
            h.claimed.push_back(id);
            // Delegates after this one never claim the id, so they miss its moves and its end too,
            // not just the begin.
            if (h.swallows) break;
            continue;
        }
        if (!contains(h.claimed, id)) continue;
        if (phase == TouchPhase::Moved) {
            h.delegate->touchMoved(touch);
            continue;
        }
        std::erase(h.claimed, id);
        if (phase == TouchPhase::Ended)
            h.delegate->touchEnded(touch);
        else
            h.delegate->touchCancelled(touch);
    }
    m_dispatching = false;
    applyPending();
}

void TouchDispatcher::dispatchWheel(Vec2 location, float lines)
{
    if (!m_enabled || m_dispatching) return;
    m_dispatching = true;
    for (const Handler& handler : m_handlers)
        if (handler.delegate->wheelTurned(location, lines)) break;
    m_dispatching = false;
    applyPending();
}

void TouchDispatcher::cancelAll()
{
    // Copies ids and locations first, because each cancel erases its entry from m_touches.
    std::vector<std::pair<int, Vec2>> touches;
    for (auto& [id, touch] : m_touches)
        touches.emplace_back(id, touch->getLocation());
    for (auto& [id, location] : touches)
        dispatch(TouchPhase::Cancelled, id, location);
}

void TouchDispatcher::applyPending()
{
    // Runs with m_dispatching already false, so both calls below take their direct path. Removals
    // come first: a delegate removed and added again in one dispatch stays registered, with a
    // fresh handler and no claims.
    std::vector<TouchDelegate*> removed;
    removed.swap(m_toRemove);
    for (TouchDelegate* delegate : removed)
        removeDelegate(delegate);
    std::vector<Handler> added;
    added.swap(m_toAdd);
    for (Handler& h : added)
        addTargetedDelegate(h.delegate, h.priority, h.swallows);
}

} // namespace engine
