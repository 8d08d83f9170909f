/*
 * Combines actions into larger ones that run in order, together, or repeatedly. The composites
 * start their children, step them through stepReturningLeftover and stop them once done, passing
 * unused time on so that no part of a frame is lost between children. A callback inside a child
 * may stop the whole composite; its stop clears m_target, which is why m_target is read again
 * after each child step before anything else is touched.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Null entries are dropped here, so the composites can use their children without null checks.
std::vector<Ref<FiniteTimeAction>> kept(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<Ref<FiniteTimeAction>> refs;
    for (FiniteTimeAction* action : actions)
        if (action) refs.emplace_back(action);
    return refs;
}

} // namespace

// Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

// The total serves callers that ask for the duration, such as an enclosing composite; the sequence
// itself ends when m_current passes the last child.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    m_actions = kept(actions);
    float total = 0;
    for (auto& action : m_actions)
        total += action->getDuration();
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_started = false;
    if (!m_actions.empty()) m_actions.front()->startWithTarget(target);
}

void Sequence::stop()
{
    if (m_target && m_current < m_actions.size()) m_actions[m_current]->stop();
    ActionInterval::stop();
}

// m_started matters for an empty sequence, where m_current equals the size before the first step.
bool Sequence::isDone() const
{
    return m_started && m_current >= m_actions.size();
}

float Sequence::stepReturningLeftover(float dt)
{
    m_started = true;
    float left = dt;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current].get();
        left = action->stepReturningLeftover(left);
        if (!m_target || !action->isDone()) return 0; // stopped by what it ran, or still running
        // Stops before the next start, so the next child sees what stop does to the node, such as
        // Animate putting back the original frame.
        action->stop();
        if (++m_current < m_actions.size()) m_actions[m_current]->startWithTarget(m_target);
    }
    return left;
}

// Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return createAutoreleased<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    m_actions = kept(actions);
    float longest = 0;
    for (auto& action : m_actions)
        longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (auto& action : m_actions)
        action->startWithTarget(target);
}

// Finished children were already stopped in the step that ended them, so only the rest are stopped
// here.
void Spawn::stop()
{
    if (m_target)
        for (auto& action : m_actions)
            if (!action->isDone()) action->stop();
    ActionInterval::stop();
}

// all_of is true for an empty list, so m_firstTick keeps an empty spawn from being done before its
// first step.
bool Spawn::isDone() const
{
    return !m_firstTick &&
           std::all_of(m_actions.begin(), m_actions.end(), [](auto& a) { return a->isDone(); });
}

float Spawn::stepReturningLeftover(float dt)
{
    m_firstTick = false;
    float left = dt;
    bool allDone = true;
    for (auto& action : m_actions) {
        if (action->isDone()) continue; // finished on an earlier frame
        left = std::min(left, action->stepReturningLeftover(dt));
        // Stopping the spawn has also stopped its unfinished children, so none of them may be
        // stepped now.
        if (!m_target) return 0;
        if (action->isDone())
            action->stop();
        else
            allDone = false;
    }
    return allDone ? left : 0;
}

// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action) return false;
    m_inner = action;
    m_times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

// With zero times the inner action is never started; the first step then skips its loop and
// returns the whole dt.
void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_done = 0;
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    if (m_target && m_done < m_times) m_inner->stop();
    ActionInterval::stop();
}

bool Repeat::isDone() const
{
    return !m_firstTick && m_done >= m_times;
}

float Repeat::stepReturningLeftover(float dt)
{
    m_firstTick = false;
    float left = dt;
    while (m_done < m_times) {
        left = m_inner->stepReturningLeftover(left);
        if (!m_target || !m_inner->isDone()) return 0;
        m_inner->stop();
        if (++m_done < m_times) m_inner->startWithTarget(m_target);
    }
    return left;
}

// RepeatForever

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action)
{
    m_inner = action;
    return action != nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (m_target) m_inner->stop();
    Action::stop();
}

// Even with no time left over, a new pass is stepped once by 0, so an instant action at its head
// runs in this frame.
void RepeatForever::step(float dt)
{
    float left = dt;
    for (;;) {
        left = m_inner->stepReturningLeftover(left);
        if (!m_target || !m_inner->isDone()) return;
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A pass that takes no time would loop for ever: one pass per frame then.
        if (m_inner->getDuration() <= ActionInterval::kTolerance) return;
    }
}

} // namespace engine
