#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/TargetSet.h"

namespace engine {

class ActionManager;

/// Timed callbacks per target object. A callback with interval 0 runs every frame; otherwise it
/// runs on the frame where the time accumulated since its last run reaches the interval
/// (tolerance 1e-5 s), with the accumulated time as argument, and the interval is subtracted.
/// Targets are borrowed: a node unschedules itself in its clean-up and destructor.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    /// Schedules `key` on `target`; when it is already scheduled only its interval changes.
    void schedule(Object* target, const std::string& key, Callback callback, float interval,
                  bool paused = false);
    void unschedule(Object* target, const std::string& key);
    void unscheduleAllForTarget(Object* target);
    void unscheduleAll();
    bool isScheduled(Object* target, const std::string& key) const;

    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(Object* target) const;
    /// Pauses every target that has callbacks and returns those that were running.
    TargetSet pauseAllTargets();
    /// Resumes exactly the given targets.
    void resumeTargets(const TargetSet& targets);

    /// Runs due callbacks in the order they were first scheduled. Callbacks may schedule and
    /// unschedule (themselves included) safely; new ones first run on the next frame.
    void update(float dt);

    /// Stops and restarts time for everything (the director's pause).
    void setTimeStopped(bool stopped) { m_stopped = stopped; }
    bool isTimeStopped() const { return m_stopped; }

private:
    struct Timer {
        Object* target;
        std::string key;
        Callback callback;
        float interval;
        double elapsed = 0;
        bool removed = false;
    };
    struct TargetState {
        Object* target;
        bool paused;
    };
    Timer* find(Object* target, const std::string& key);
    const Timer* find(Object* target, const std::string& key) const;
    TargetState* state(Object* target);
    const TargetState* state(Object* target) const;

    std::vector<Timer> m_timers;
    std::vector<TargetState> m_targets;
    bool m_stopped = false;
    bool m_updating = false;
};

} // namespace engine
