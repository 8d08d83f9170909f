/*
 * Keeps one flat list of timers in scheduling order and a second list with one pause state for
 * each target that has timers. An update walks the timers, runs those that are due and then
 * advances the action manager. Unscheduling only marks a timer; marked entries are erased at once
 * outside an update, but at the end of the pass during one, so indices stay valid while callbacks
 * run.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>

#include "engine/action/ActionManager.h"

namespace engine {

namespace {
constexpr double kTolerance = 1e-5;
}

// The pause flag counts only for a target without a state entry; one that has an entry keeps its
// current state. Since find skips timers marked as removed, a callback can unschedule its key and
// schedule it again, which appends a new timer.
void Scheduler::schedule(Object* target, const std::string& key, Callback callback, float interval,
                         bool paused)
{
    if (Timer* timer = find(target, key)) {
        timer->interval = interval;
        return;
    }
    if (!state(target)) m_targets.push_back({target, paused});
    m_timers.push_back({target, key, std::move(callback), interval});
}

void Scheduler::unschedule(Object* target, const std::string& key)
{
    if (Timer* timer = find(target, key)) timer->removed = true;
    if (!m_updating) eraseRemoved();
}

void Scheduler::unscheduleAllForTarget(Object* target)
{
    for (Timer& timer : m_timers)
        if (timer.target == target) timer.removed = true;
    if (!m_updating) eraseRemoved();
}

void Scheduler::unscheduleAll()
{
    for (Timer& timer : m_timers)
        timer.removed = true;
    if (!m_updating) eraseRemoved();
}

bool Scheduler::isScheduled(Object* target, const std::string& key) const
{
    return find(target, key) != nullptr;
}

void Scheduler::pauseTarget(Object* target)
{
    if (TargetState* s = state(target)) s->paused = true;
}

void Scheduler::resumeTarget(Object* target)
{
    if (TargetState* s = state(target)) s->paused = false;
}

bool Scheduler::isTargetPaused(Object* target) const
{
    const TargetState* s = state(target);
    return s && s->paused;
}

TargetSet Scheduler::pauseAllTargets()
{
    TargetSet paused;
    for (TargetState& s : m_targets) {
        // Targets already paused are left out of the result, so resuming it does not wake
        // something that was paused separately.
        if (s.paused) continue;
        s.paused = true;
        paused.emplace_back(s.target);
    }
    return paused;
}

void Scheduler::resumeTargets(const TargetSet& targets)
{
    for (const Ref<Object>& target : targets)
        resumeTarget(target.get());
}

void Scheduler::update(float dt)
{
    if (m_stopped) return;
    m_updating = true;
    // Timers scheduled from a callback are appended and wait for the next frame.
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = m_timers[i];
        if (timer.removed || isTargetPaused(timer.target)) continue;
        float argument = dt;
        if (timer.interval > 0) {
            timer.elapsed += dt;
            // With interval 0.5 and steps of 0.3 the first frame leaves 0.3 and waits; the second
            // reaches 0.6, passes 0.6 on and keeps 0.1. A timer runs at most once per update: a
            // step of 1.2 runs it once and leaves 0.7 for the next frame.
            if (timer.elapsed + kTolerance < timer.interval) continue;
            argument = static_cast<float>(timer.elapsed);
            // Must come before the callback, which can grow m_timers and leave this reference
            // dangling.
            timer.elapsed -= timer.interval;
        }
        // The callback may schedule (growing the vector) or free its own target.
        Callback callback = timer.callback;
        Ref<Object> keep(timer.target);
        callback(argument);
    }
    m_updating = false;
    eraseRemoved();
    if (m_actionManager) m_actionManager->update(dt);
}

void Scheduler::eraseRemoved()
{
    // A callback may hold the last reference to an object that unschedules itself when it
    // dies: the callbacks die only after the lists are whole again.
    std::vector<Callback> dropped;
    for (Timer& timer : m_timers)
        if (timer.removed) dropped.push_back(std::move(timer.callback));
    if (dropped.empty()) return;
    std::erase_if(m_timers, [](const Timer& t) { return t.removed; });
    // A target whose last timer is gone loses its pause state, so scheduling on it later starts
    // from the paused argument again.
    std::erase_if(m_targets, [this](const TargetState& s) {
        return std::none_of(m_timers.begin(), m_timers.end(),
                            [&](const Timer& t) { return t.target == s.target; });
    });
}

Scheduler::Timer* Scheduler::find(Object* target, const std::string& key)
{
    for (Timer& timer : m_timers)
        if (timer.target == target && !timer.removed && timer.key == key) return &timer;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(Object* target, const std::string& key) const
{
    return const_cast<Scheduler*>(this)->find(target, key);
}

Scheduler::TargetState* Scheduler::state(Object* target)
{
    for (TargetState& s : m_targets)
        if (s.target == target) return &s;
    return nullptr;
}

const Scheduler::TargetState* Scheduler::state(Object* target) const
{
    return const_cast<Scheduler*>(this)->state(target);
}

} // namespace engine
