#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class SpriteFrame;

/// An action that runs over time. It finishes on the frame where the accumulated time
/// reaches the duration (tolerance 1e-5 s) and applies its end state exactly.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float stepReturningLeftover(float dt) override;
    float getElapsed() const { return m_elapsed; }

protected:
    double m_elapsed = 0;
    bool m_firstTick = true;
};

/// An action that happens at once, on the first step after it starts.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;
    float stepReturningLeftover(float dt) override;

protected:
    bool m_done = false;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, Vec2 position);
    bool init(float seconds, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    Vec2 m_start, m_end;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float seconds, Vec2 delta);
    void startWithTarget(Node* target) override;
private:
    Vec2 m_delta;
};

/// Rotation in degrees, clockwise, like `Node::setRotation`.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    bool init(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    float m_start = 0, m_end = 0;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    bool init(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    float m_startX = 1, m_startY = 1, m_endX = 1, m_endY = 1;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    bool init(float seconds, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    std::uint8_t m_start = 255, m_end = 255;
};

/// Tints the node's colour to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    bool init(float seconds, Color3B to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    Color3B m_from, m_to;
};

/// Tints relative to the colour at start; each channel wraps around in 8 bits.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float seconds, short dr, short dg, short db);
    bool init(float seconds, short dr, short dg, short db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
private:
    Color3B m_from;
    short m_dr = 0, m_dg = 0, m_db = 0;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    void update(float) override {}
};

/// Runs actions one after another; time left over by one action goes to the next in the same frame.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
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
    void step(float dt) override;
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
    void step(float dt) override;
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

/// Frames of an animation and the seconds each is shown.
class Animation : public Object {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    const std::vector<Ref<SpriteFrame>>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    /// When true, the frame shown before the animation is shown again at its end.
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
private:
    std::vector<Ref<SpriteFrame>> m_frames;
    float m_delay = 0;
    bool m_restore = false;
};

/// Shows the frames of an animation on a sprite, once; lasts frames × delay.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
private:
    Ref<Animation> m_animation;
    Ref<SpriteFrame> m_original;
    int m_lastIndex = -1;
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
