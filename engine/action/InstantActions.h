#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/core/Ref.h"

namespace engine {

/// An action that happens at once, on the first step after it starts.
class ActionInstant : public FiniteTimeAction {
public:
    bool init() { return true; }
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;
    float stepReturningLeftover(float dt) override;

protected:
    bool m_done = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float) override;
};

/// Removes its node from the parent with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float) override;
};

/// Calls a function. `keepAlive`, when given, is retained until the action is destroyed
/// (the object whose method the function calls).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function, Object* keepAlive = nullptr);
    bool init(std::function<void()> function, Object* keepAlive);
    void update(float) override;
private:
    std::function<void()> m_function;
    Ref<Object> m_keepAlive;
};

/// Calls a function with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function, Object* keepAlive = nullptr);
    bool init(std::function<void(Node*)> function, Object* keepAlive);
    void update(float) override;
private:
    std::function<void(Node*)> m_function;
    Ref<Object> m_keepAlive;
};

} // namespace engine
