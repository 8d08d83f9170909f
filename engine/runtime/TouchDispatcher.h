#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Touch.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Targeted touch delegates sorted by priority: a lower number is asked first; equal priorities
/// keep their registration order. A delegate that claims a touch and swallows stops the touch
/// from reaching the delegates after it. Delegates added or removed while a touch is being
/// dispatched take effect after that dispatch.
class TouchDispatcher {
public:
    /// `delegate` is borrowed; it must remove itself before it dies (layers do on exit).
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* delegate) const;

    /// Delivers one event of finger `id` at a scene location.
    void dispatch(TouchPhase phase, int id, Vec2 location);
    /// Offers a turn of the mouse wheel to the delegates in order until one uses it.
    void dispatchWheel(Vec2 location, float lines);
    /// Cancels every touch in progress (the window lost focus).
    void cancelAll();
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        std::vector<int> claimed; // ids of the touches this delegate took
    };
    void applyPending();

    std::vector<Handler> m_handlers;
    std::vector<Handler> m_toAdd;
    std::vector<TouchDelegate*> m_toRemove;
    std::map<int, Ref<Touch>> m_touches;
    bool m_dispatching = false;
    bool m_enabled = true;
};

} // namespace engine
