#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
auto holding(const std::vector<Ref<Action>>& actions, const Action* action)
{
    return std::find_if(actions.begin(), actions.end(),
                        [action](const Ref<Action>& a) { return a.get() == action; });
}
} // namespace

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    Entry* e = entry(target);
    if (!e) {
        m_entries.push_back({target, {}, paused});
        e = &m_entries.back();
    } else if (e->actions.empty()) {
        e->paused = paused; // a left-over entry, perhaps of a freed node at the same address
    }
    assert(holding(e->actions, action) == e->actions.end() && "an action runs once at a time");
    e->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    Entry* e = entry(action->getTarget());
    if (!e) return;
    auto it = holding(e->actions, action);
    if (it == e->actions.end()) return;
    Ref<Action> keep(action);
    e->actions.erase(it);
    action->stop();
    pruneEntries();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* e = entry(target);
    if (!e) return;
    std::vector<Ref<Action>> actions;
    actions.swap(e->actions);
    for (auto& action : actions)
        action->stop();
    pruneEntries();
}

void ActionManager::removeAllActions()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        removeAllActionsFromTarget(m_entries[i].target);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    if (const Entry* e = entry(target))
        for (auto& action : e->actions)
            if (action->getTag() == tag) return action.get();
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(Node* target) const
{
    const Entry* e = entry(target);
    return e ? static_cast<unsigned>(e->actions.size()) : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    if (Entry* e = entry(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Entry* e = entry(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const
{
    const Entry* e = entry(target);
    return e && e->paused;
}

TargetSet ActionManager::pauseAllRunningActions()
{
    TargetSet paused;
    for (Entry& e : m_entries) {
        if (e.paused || e.actions.empty()) continue;
        e.paused = true;
        paused.emplace_back(e.target);
    }
    return paused;
}

void ActionManager::resumeTargets(const TargetSet& targets)
{
    for (const Ref<Object>& target : targets)
        resumeTarget(static_cast<Node*>(target.get()));
}

void ActionManager::update(float dt)
{
    m_updating = true;
    // Entries added by the actions below are appended and first run on the next frame.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].paused || m_entries[i].actions.empty()) continue;
        Node* target = m_entries[i].target;
        // An action may remove its own node (and free it) or stop any action: hold both.
        Ref<Node> keepTarget(target);
        std::vector<Ref<Action>> actions = m_entries[i].actions;
        for (Ref<Action>& action : actions) {
            if (!isRunning(action.get(), i)) continue;
            action->step(dt);
            if (action->isDone()) removeAction(action.get()); // no-op when it was stopped meanwhile
        }
    }
    m_updating = false;
    pruneEntries();
}

bool ActionManager::isRunning(Action* action, std::size_t index) const
{
    // Entries are not pruned during an update and a target keeps its entry, so the index
    // still names the target's entry after whatever the actions did.
    const Entry& e = m_entries[index];
    return !e.paused && holding(e.actions, action) != e.actions.end();
}

void ActionManager::pruneEntries()
{
    // Indices of the update loop stay valid until it ends.
    if (m_updating) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.actions.empty(); });
}

ActionManager::Entry* ActionManager::entry(Node* target)
{
    for (Entry& e : m_entries)
        if (e.target == target) return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::entry(Node* target) const
{
    return const_cast<ActionManager*>(this)->entry(target);
}

} // namespace engine
