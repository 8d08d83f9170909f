#pragma once

#include <vector>

namespace engine {

/// Receives the platform's back key (Escape on the desktop).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
};

/// Sends the back key to every registered delegate in registration order. Delegates added or
/// removed while the key is being dispatched take effect after it.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void dispatchBack();

private:
    std::vector<KeypadDelegate*> m_delegates;
    std::vector<KeypadDelegate*> m_removed;
    bool m_dispatching = false;
};

} // namespace engine
