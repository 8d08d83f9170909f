/*
 * Keeps a window-sized node's input registrations in step with two flags and with whether the node
 * is running. Outside the running scene the setters only record the flag; entering registers
 * whatever is enabled and exiting withdraws it. Touch registration on those paths goes through
 * virtual methods, so an override decides how the layer listens.
 */
#include "engine/scene/Layer.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"

namespace engine {

namespace {
TouchDispatcher& touches() { return Director::instance().getTouchDispatcher(); }
KeypadDispatcher& keypad() { return Director::instance().getKeypadDispatcher(); }
} // namespace

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

Layer::~Layer()
{
    // A layer normally leaves the dispatchers on exit; this covers one dropped while running.
    touches().removeDelegate(this);
    keypad().removeDelegate(this);
}

bool Layer::init()
{
    if (!Node::init()) return false;
    // With this set, nodeToParentTransform uses a zero anchor, so scale and rotation also pivot on
    // the node's origin.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    // onEnter registers later from the flag; registering here as well would make it happen twice.
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::registerWithTouchDispatcher()
{
    touches().addTargetedDelegate(this, 0, false);
}

void Layer::unregisterWithTouchDispatcher()
{
    touches().removeDelegate(this);
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled)
        keypad().addDelegate(this);
    else
        keypad().removeDelegate(this);
}

void Layer::onEnter()
{
    // Before the children, so that a parent is asked before its children at equal priority.
    if (m_touchEnabled) registerWithTouchDispatcher();
    if (m_keypadEnabled) keypad().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    if (m_touchEnabled) unregisterWithTouchDispatcher();
    if (m_keypadEnabled) keypad().removeDelegate(this);
    Node::onExit();
}

} // namespace engine
