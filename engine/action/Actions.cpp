/*
 * Changes nodes over time, at once, or by running other actions. Starting an action stores the
 * node and any state it begins from; stepping turns seconds into progress t and calls update,
 * which acts on m_target, so a start must come before the first step. Composites take their
 * children through start, step and stop and hand on unused time. What a child runs may stop the
 * composite, which clears m_target, so composites check it after each child step and quit when it
 * is null.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

// Float steps of 1/60 s add up to a hair less than round durations.
constexpr double kTolerance = 1e-5;

template <typename T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

std::uint8_t lerp(std::uint8_t from, std::uint8_t to, float t)
{
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

// Wraps round in 8 bits instead of clamping: 250 with delta 10 ends at 4, and 5 with delta -10
// ends at 251.
std::uint8_t wrapped(std::uint8_t from, short delta, float t)
{
    return static_cast<std::uint8_t>((from + std::lround(delta * t)) & 0xFF);
}

std::vector<Ref<FiniteTimeAction>> kept(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<Ref<FiniteTimeAction>> refs;
    for (FiniteTimeAction* action : actions)
        if (action) refs.emplace_back(action);
    return refs;
}

} // namespace

// ActionInterval

bool ActionInterval::initWithDuration(float seconds)
{
    m_duration = seconds;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

// m_firstTick keeps a zero duration from counting as done before the first step; without it Spawn
// would skip such a child and its update would never run.
bool ActionInterval::isDone() const
{
    return !m_firstTick && m_elapsed + kTolerance >= m_duration;
}

void ActionInterval::step(float dt)
{
    stepReturningLeftover(dt);
}

// Returns the time past the end: with duration 0.5 and 0.49 elapsed, a dt of 0.02 finishes the
// action and returns about 0.01.
float ActionInterval::stepReturningLeftover(float dt)
{
    m_firstTick = false;
    m_elapsed += dt;
    if (m_elapsed + kTolerance >= m_duration) {
        update(1);
        // The tolerance can end the action slightly early, where the difference is negative; the
        // clamp keeps negative time from the next action.
        return static_cast<float>(std::max(0.0, m_elapsed - m_duration));
    }
    // With a dt of 0 or more, a zero duration takes the branch above and is not divided by here.
    update(static_cast<float>(m_elapsed / m_duration));
    return 0;
}

// ActionInstant

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt)
{
    stepReturningLeftover(dt);
}

// Takes no time, so the whole dt goes back to the caller and the next action of a sequence can run
// in the same frame.
float ActionInstant::stepReturningLeftover(float dt)
{
    if (!m_done) {
        // Set before update, so that a step made from within update cannot run the effect twice.
        m_done = true;
        update(1);
    }
    return dt;
}

// Moves, turns, scales, fades and tints

MoveTo* MoveTo::create(float seconds, Vec2 position)
{
    return createAutoreleased<MoveTo>(seconds, position);
}

bool MoveTo::init(float seconds, Vec2 position)
{
    m_end = position;
    return initWithDuration(seconds);
}

// The start is read when the action begins, not when it is created, so in a sequence it moves from
// where the earlier actions left the node.
void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t)
{
    // At the end m_end is set directly, because the float sum can miss it by a rounding error.
    m_target->setPosition(t >= 1 ? m_end : m_start + (m_end - m_start) * t);
}

MoveBy* MoveBy::create(float seconds, Vec2 delta)
{
    auto* action = new MoveBy();
    action->initWithDuration(seconds);
    action->m_delta = delta;
    return autoreleased(action);
}

// The base call comes first, as it reads m_start. The end is worked out anew on each start, so
// repeats add up: from x 10 with delta 5, two passes end at 15 and then 20.
void MoveBy::startWithTarget(Node* target)
{
    MoveTo::startWithTarget(target);
    m_end = m_start + m_delta;
}

RotateTo* RotateTo::create(float seconds, float degrees)
{
    return createAutoreleased<RotateTo>(seconds, degrees);
}

bool RotateTo::init(float seconds, float degrees)
{
    m_end = degrees;
    return initWithDuration(seconds);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

// Interpolates the plain numbers and does not look for the shorter way round: from 350 to 10 the
// node turns back through 340 degrees.
void RotateTo::update(float t)
{
    m_target->setRotation(t >= 1 ? m_end : m_start + (m_end - m_start) * t);
}

ScaleTo* ScaleTo::create(float seconds, float scale)
{
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(seconds, scaleX, scaleY);
}

bool ScaleTo::init(float seconds, float scaleX, float scaleY)
{
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(seconds);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    m_target->setScaleX(t >= 1 ? m_endX : m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(t >= 1 ? m_endY : m_startY + (m_endY - m_startY) * t);
}

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity)
{
    return createAutoreleased<FadeTo>(seconds, opacity);
}

bool FadeTo::init(float seconds, std::uint8_t opacity)
{
    m_end = opacity;
    return initWithDuration(seconds);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t)
{
    m_target->setOpacity(lerp(m_start, m_end, t));
}

TintTo* TintTo::create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return createAutoreleased<TintTo>(seconds, Color3B{r, g, b});
}

bool TintTo::init(float seconds, Color3B to)
{
    m_to = to;
    return initWithDuration(seconds);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t)
{
    m_target->setColor({lerp(m_from.r, m_to.r, t), lerp(m_from.g, m_to.g, t), lerp(m_from.b, m_to.b, t)});
}

TintBy* TintBy::create(float seconds, short dr, short dg, short db)
{
    return createAutoreleased<TintBy>(seconds, dr, dg, db);
}

bool TintBy::init(float seconds, short dr, short dg, short db)
{
    m_dr = dr;
    m_dg = dg;
    m_db = db;
    return initWithDuration(seconds);
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintBy::update(float t)
{
    m_target->setColor({wrapped(m_from.r, m_dr, t), wrapped(m_from.g, m_dg, t), wrapped(m_from.b, m_db, t)});
}

DelayTime* DelayTime::create(float seconds)
{
    auto* action = new DelayTime();
    action->initWithDuration(seconds);
    return autoreleased(action);
}

// Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    m_actions = kept(actions);
    float total = 0;
    for (auto& action : m_actions)
        total += action->getDuration();
    return initWithDuration(total);
}

// Only the first child starts now. Each later one starts when its turn comes, so it reads the node
// as its predecessor left it.
void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_started = false;
    if (!m_actions.empty()) m_actions.front()->startWithTarget(target);
}

// Children before m_current were stopped when they finished and later ones have not started, so
// one stop is enough. The base call comes last because it clears m_target, which the test needs.
void Sequence::stop()
{
    if (m_target && m_current < m_actions.size()) m_actions[m_current]->stop();
    ActionInterval::stop();
}

bool Sequence::isDone() const
{
    return m_started && m_current >= m_actions.size();
}

void Sequence::step(float dt)
{
    stepReturningLeftover(dt);
}

// With children of 0.1 and 0.3 seconds and a dt of 0.25, the first returns 0.15, the second runs
// for 0.15 and the result is 0. An empty sequence gives back all of dt.
float Sequence::stepReturningLeftover(float dt)
{
    m_started = true;
    float left = dt;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current].get();
        left = action->stepReturningLeftover(left);
        if (!m_target || !action->isDone()) return 0; // stopped by what it ran, or still running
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

void Spawn::stop()
{
    if (m_target)
        for (auto& action : m_actions)
            if (!action->isDone()) action->stop();
    ActionInterval::stop();
}

bool Spawn::isDone() const
{
    return !m_firstTick &&
           std::all_of(m_actions.begin(), m_actions.end(), [](auto& a) { return a->isDone(); });
}

void Spawn::step(float dt)
{
    stepReturningLeftover(dt);
}

// Each running child gets the full dt, and the smallest leftover belongs to the one that ended
// last: children of 0.2 and 0.3 seconds with a dt of 0.5 leave 0.3 and 0.2, so 0.2 is returned.
float Spawn::stepReturningLeftover(float dt)
{
    m_firstTick = false;
    float left = dt;
    bool allDone = true;
    for (auto& action : m_actions) {
        if (action->isDone()) continue; // finished on an earlier frame
        left = std::min(left, action->stepReturningLeftover(dt));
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

void Repeat::step(float dt)
{
    stepReturningLeftover(dt);
}

// An inner action of 0.2 seconds repeated 3 times completes two passes in a dt of 0.5 and runs the
// third for 0.1. Each restart makes it read the node's state again.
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

// Fits as many passes into dt as it can: an inner action of 0.2 seconds and a dt of 0.5 give two
// full passes and 0.1 of a third.
void RepeatForever::step(float dt)
{
    float left = dt;
    for (;;) {
        left = m_inner->stepReturningLeftover(left);
        if (!m_target || !m_inner->isDone()) return;
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A pass that takes no time would loop for ever: one pass per frame then.
        if (m_inner->getDuration() <= kTolerance) return;
    }
}

// Animation

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit)
{
    return createAutoreleased<Animation>(frames, delayPerUnit);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit)
{
    for (SpriteFrame* frame : frames)
        if (frame) m_frames.emplace_back(frame);
    m_delay = delayPerUnit;
    return true;
}

Animate* Animate::create(Animation* animation)
{
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (!animation) return false;
    m_animation = animation;
    return initWithDuration(animation->getDelayPerUnit() * static_cast<float>(animation->getFrames().size()));
}

// An index of -1 matches no frame, so the first update sets one. The original frame is read only
// for a sprite whose animation asks for it back.
void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_lastIndex = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_original = sprite && m_animation->getRestoreOriginalFrame() ? sprite->displayFrame() : nullptr;
}

void Animate::stop()
{
    // Only a finished animation goes back; a stopped one stays on the frame shown.
    if (m_original && isDone())
        if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setDisplayFrame(m_original);
    m_original = nullptr;
    ActionInterval::stop();
}

// Each frame covers an equal share of t: with 4 frames, t 0.5 shows index 2. At t 1 the product is
// 4, which is capped to the last index 3.
void Animate::update(float t)
{
    const auto& frames = m_animation->getFrames();
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (frames.empty() || !sprite) return;
    int last = static_cast<int>(frames.size()) - 1;
    int index = std::min(static_cast<int>(t * static_cast<float>(frames.size())), last);
    if (index == m_lastIndex) return;
    m_lastIndex = index;
    sprite->setDisplayFrame(frames[index]);
}

// Instant actions

Show* Show::create()
{
    return autoreleased(new Show());
}

void Show::update(float)
{
    m_target->setVisible(true);
}

Hide* Hide::create()
{
    return autoreleased(new Hide());
}

void Hide::update(float)
{
    m_target->setVisible(false);
}

RemoveSelf* RemoveSelf::create()
{
    return autoreleased(new RemoveSelf());
}

// Removal with clean-up also takes away the node's actions, so m_target can be null afterwards and
// a surrounding sequence ends here.
void RemoveSelf::update(float)
{
    m_target->removeFromParentAndCleanup(true);
}

CallFunc* CallFunc::create(std::function<void()> function, Object* keepAlive)
{
    return createAutoreleased<CallFunc>(std::move(function), keepAlive);
}

bool CallFunc::init(std::function<void()> function, Object* keepAlive)
{
    m_function = std::move(function);
    m_keepAlive = keepAlive;
    return true;
}

// Calling an empty std::function throws, so an empty one is skipped.
void CallFunc::update(float)
{
    if (m_function) m_function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function, Object* keepAlive)
{
    return createAutoreleased<CallFuncN>(std::move(function), keepAlive);
}

bool CallFuncN::init(std::function<void(Node*)> function, Object* keepAlive)
{
    m_function = std::move(function);
    m_keepAlive = keepAlive;
    return true;
}

void CallFuncN::update(float)
{
    if (m_function) m_function(m_target);
}

} // namespace engine
