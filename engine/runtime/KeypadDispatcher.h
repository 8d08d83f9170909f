#pragma once

#include <vector>

namespace engine {

/// The keys and pad buttons the host reports, named for what they are, not for what a game
/// does with them. `Back` is the platform's back key (Escape, the Android back key, pad B).
enum class Key {
    Back,
    Digit1,
    Digit2,
    Digit3,
    Space,
    P,
    M,
    Enter,
    Up,
    Down,
    Left,
    Right,
    PadA,
    PadX,
    PadY,
    PadStart,
    PadTrigger, // the right trigger pressed past half way
};

/// Receives the platform's back key and the other keys.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    /// A key went down or up; true when the delegate used it, so that later delegates (and, for
    /// `Key::Back`, the back key's own dispatch) do not hear it.
    virtual bool keyChanged(Key, bool /*pressed*/) { return false; }
};

/// Sends the back key to every registered delegate in registration order, and other keys in
/// that order until one uses them. Delegates added or removed while a key is being dispatched
/// take effect after it.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void dispatchBack();
    /// True when a delegate used the key.
    bool dispatchKey(Key key, bool pressed);

private:
    bool heard(KeypadDelegate* delegate) const;

    std::vector<KeypadDelegate*> m_delegates;
    std::vector<KeypadDelegate*> m_removed;
    bool m_dispatching = false;
};

} // namespace engine
