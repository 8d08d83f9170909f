/*
 * Hands key events to borrowed delegates one at a time, walking a copy of the list so that
 * callbacks may register or unregister delegates while it runs.
 */
#include "engine/runtime/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (!delegate || std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end())
        return;
    m_delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    std::erase(m_delegates, delegate);
    // A delegate removed during the dispatch hears nothing more: it may be going away.
    if (m_dispatching) m_removed.push_back(delegate);
}

// Compares the pointer only, since the delegate may already have been destroyed.
bool KeypadDispatcher::heard(KeypadDelegate* delegate) const
{
    return std::find(m_removed.begin(), m_removed.end(), delegate) == m_removed.end();
}

void KeypadDispatcher::dispatchBack()
{
    // A callback that dispatches again is ignored: a nested run would clear m_removed while the
    // outer loop still needs it.
    if (m_dispatching) return;
    m_dispatching = true;
    const std::vector<KeypadDelegate*> delegates = m_delegates;
    for (KeypadDelegate* delegate : delegates)
        if (heard(delegate)) delegate->keyBackClicked();
    m_dispatching = false;
    m_removed.clear();
}

bool KeypadDispatcher::dispatchKey(Key key, bool pressed)
{
    if (m_dispatching) return false;
    m_dispatching = true;
    bool used = false;
    const std::vector<KeypadDelegate*> delegates = m_delegates;
    for (KeypadDelegate* delegate : delegates) {
        if (!heard(delegate)) continue;
        used = delegate->keyChanged(key, pressed);
        if (used) break;
    }
    m_dispatching = false;
    // Cleared only here, so a delegate removed and added again during one dispatch is called again
    // from the next one on.
    m_removed.clear();
    return used;
}

} // namespace engine
