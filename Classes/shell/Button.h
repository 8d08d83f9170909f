#pragma once

#include "engine/core/Geometry.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Node.h"
#include "shell/Selector.h"

/// A touchable rectangle that calls methods of a target when a touch goes down on it, ends
/// inside it or is cancelled. It takes no touches itself: a `Scene` keeps it as a touch area
/// and routes its touches to it. Anchor (0, 0), scale 1.
class Button : public engine::Node {
public:
    static Button* create(const engine::Size& size);
    static Button* create(engine::Object* target, Selector selector, const engine::Size& size);
    using engine::Node::init;
    virtual bool init(engine::Object* target, Selector selector, const engine::Size& size);

    /// The target is borrowed: it outlives its buttons (it is their scene or an owner of theirs).
    virtual engine::Object* getTarget() const { return m_target; }
    virtual void setTarget(engine::Object* target) { m_target = target; }
    virtual Selector getDownSelector() const { return m_downSelector; }
    virtual void setDownSelector(Selector selector) { m_downSelector = selector; }
    virtual Selector getSelector() const { return m_selector; }
    virtual void setSelector(Selector selector) { m_selector = selector; }
    virtual Selector getCancelSelector() const { return m_cancelSelector; }
    virtual void setCancelSelector(Selector selector) { m_cancelSelector = selector; }

    /// True when the touch lies inside, even while disabled (a disabled button takes the touch
    /// and does nothing with it); calls the down selector only while enabled.
    virtual bool down(engine::Touch* touch);
    /// Calls the selector when enabled and the touch ends inside.
    virtual void up(engine::Touch* touch);
    virtual void cancel(engine::Touch* touch);
    virtual void cancel();
    virtual void activate();
    virtual void disable();
    bool isEnabled() const { return m_enabled; }

    /// World rectangle: the position taken to world space, with the content size (anchor
    /// and scale are not taken into account).
    engine::Rect rect() const;
    /// Borders count as inside.
    bool containsPoint(engine::Vec2 worldPoint) const;

protected:
    bool m_enabled = false;
    engine::Object* m_target = nullptr;
    Selector m_downSelector = nullptr;
    Selector m_selector = nullptr;
    Selector m_cancelSelector = nullptr;
};
