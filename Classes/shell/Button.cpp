/*
 * Tests touches against a rectangle in world space and reports them to the target through three
 * selectors. Its owner must route the touches: up() does not check that down() came before it.
 */
#include "shell/Button.h"

Button* Button::create(const engine::Size& size)
{
    return create(nullptr, nullptr, size);
}

Button* Button::create(engine::Object* target, Selector selector, const engine::Size& size)
{
    return engine::createAutoreleased<Button>(target, selector, size);
}

bool Button::init(engine::Object* target, Selector selector, const engine::Size& size)
{
    m_enabled = true;
    m_target = target;
    m_selector = selector;
    setContentSize(size);
    return true;
}

engine::Rect Button::rect() const
{
    // The position is relative to the parent, so the parent converts it; without a parent it is
    // taken as world space.
    engine::Vec2 origin = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return {origin, getContentSize()};
}

bool Button::containsPoint(engine::Vec2 worldPoint) const
{
    return rect().containsPoint(worldPoint);
}

bool Button::down(engine::Touch* touch)
{
    bool hit = containsPoint(touch->getLocation());
    // The hit is returned whether or not the button is enabled.
    if (hit && m_enabled) callSelector(m_target, m_downSelector, this);
    return hit;
}

void Button::up(engine::Touch* touch)
{
    if (m_enabled && containsPoint(touch->getLocation())) callSelector(m_target, m_selector, this);
}

void Button::cancel(engine::Touch*)
{
    cancel();
}

// Needs no position, so a cancel is reported wherever the touch was.
void Button::cancel()
{
    if (m_enabled) callSelector(m_target, m_cancelSelector, this);
}

void Button::activate()
{
    m_enabled = true;
}

void Button::disable()
{
    m_enabled = false;
}
