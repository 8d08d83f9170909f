#pragma once

#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Ref.h"
#include "engine/runtime/TargetSet.h"

namespace engine {

class Action;
class Node;

/// Runs every action of every node. Actions may start and stop actions (themselves included)
/// while they run; a removal takes effect at once, an addition runs from the next frame.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    unsigned numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;
    /// Pauses every target with running actions; returns those that were running.
    TargetSet pauseAllRunningActions();
    void resumeTargets(const TargetSet& targets);

    void update(float dt);

private:
    struct Entry {
        Node* target;              // borrowed: a node removes its actions in clean-up and destructor
        std::vector<Ref<Action>> actions;
        bool paused = false;
    };
    Entry* entry(Node* target);
    const Entry* entry(Node* target) const;
    /// Whether `action` is still in the unpaused entry at `index` (during an update).
    bool isRunning(Action* action, std::size_t index) const;
    /// Drops entries without actions, unless an update is walking them.
    void pruneEntries();

    std::vector<Entry> m_entries;
    bool m_updating = false;
};

} // namespace engine
