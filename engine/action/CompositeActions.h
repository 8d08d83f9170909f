#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/IntervalActions.h"
#include "engine/core/Ref.h"

namespace engine {

/// Runs actions one after another; time left over by one action goes to the next in the same frame.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float stepReturningLeftover(float dt) override;
    void update(float) override {}
private:
    std::vector<Ref<FiniteTimeAction>> m_actions;
    std::size_t m_current = 0;
    bool m_started = false;
};

/// Runs actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float stepReturningLeftover(float dt) override;
    void update(float) override {}
private:
    std::vector<Ref<FiniteTimeAction>> m_actions;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float stepReturningLeftover(float dt) override;
    void update(float) override {}
private:
    Ref<FiniteTimeAction> m_inner;
    unsigned m_times = 0;
    unsigned m_done = 0;
};

/// Repeats an action until stopped; each pass starts in the frame the previous one ended.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }
private:
    Ref<FiniteTimeAction> m_inner;
};

} // namespace engine
