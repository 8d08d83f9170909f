#include "engine/action/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    m_target = target;
}

void Action::stop()
{
    // A null target also tells a running composite that it was stopped mid-step.
    m_target = nullptr;
}

bool Action::isDone() const
{
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

float FiniteTimeAction::stepReturningLeftover(float dt)
{
    step(dt);
    return 0;
}

} // namespace engine
