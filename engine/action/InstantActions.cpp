/*
 * Runs actions that take no time: a step makes one call to update(1), and the subclass does its
 * work there, on the target node or through a stored function. Starting again clears the done
 * flag, so the same action can be run repeatedly.
 */
#include "engine/action/InstantActions.h"

#include "engine/core/Object.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt)
{
    stepReturningLeftover(dt);
}

float ActionInstant::stepReturningLeftover(float dt)
{
    if (!m_done) {
        // Set before update, so a callback that looks at or steps this action finds it done and
        // cannot run it twice.
        m_done = true;
        update(1);
    }
    // The whole step is left over, as nothing here uses time.
    return dt;
}

Show* Show::create()
{
    return createAutoreleased<Show>();
}

void Show::update(float)
{
    m_target->setVisible(true);
}

Hide* Hide::create()
{
    return createAutoreleased<Hide>();
}

void Hide::update(float)
{
    m_target->setVisible(false);
}

RemoveSelf* RemoveSelf::create()
{
    return createAutoreleased<RemoveSelf>();
}

void RemoveSelf::update(float)
{
    m_target->removeFromParentAndCleanup(true);
}

CallFunc* CallFunc::create(std::function<void()> function, Object* keepAlive)
{
    return createAutoreleased<CallFunc>(std::move(function), keepAlive);
}

bool CallFunc::init(std::function<void()> function, Object* keepAlive)
{
    m_function = std::move(function);
    m_keepAlive = keepAlive;
    return true;
}

void CallFunc::update(float)
{
    // Calling an empty std::function would throw, so an action without one just finishes.
    if (m_function) m_function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function, Object* keepAlive)
{
    return createAutoreleased<CallFuncN>(std::move(function), keepAlive);
}

bool CallFuncN::init(std::function<void(Node*)> function, Object* keepAlive)
{
    m_function = std::move(function);
    m_keepAlive = keepAlive;
    return true;
}

void CallFuncN::update(float)
{
    if (m_function) m_function(m_target);
}

} // namespace engine
