#pragma once

#include "engine/core/Object.h"

namespace engine {

class Node;

/// Base of every action. An action is run on one node at a time; running it again after it
/// finished restarts it from the beginning.
class Action : public Object {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    /// Advances by `dt` seconds.
    virtual void step(float dt);
    /// Applies progress t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr; // borrowed from the action manager's entry
    int m_tag = kInvalidTag;
};

/// An action with a duration (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    /// Advances by `dt` and returns the time left over after the action finished (0 while it
    /// runs), so that sequences hand the rest of a frame to the next action.
    virtual float stepReturningLeftover(float dt);

protected:
    float m_duration = 0;
};

} // namespace engine
