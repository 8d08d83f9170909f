#pragma once

#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

/// A full-screen node that can take touches and the back key. It is as large as the window,
/// its anchor does not move it, and it registers for input while it is in the running scene.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    ~Layer() override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// Registers for touches; the default is priority 0, not swallowing. Override to choose.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    void onEnter() override;
    void onExit() override;

private:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
};

} // namespace engine
