/*
 * Changes a node's position, rotation, scale, opacity or colour over a duration. Starting an
 * action resets its clock and, except for a plain delay, reads the node's current value as the
 * start; each step then adds to the clock and passes the elapsed fraction to update, which
 * computes the value afresh from that start. Since nothing is accumulated on the node, rounding
 * errors do not build up, but a change made elsewhere to the same property is overwritten by the
 * next step.
 */
#include "engine/action/IntervalActions.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

std::uint8_t lerp(std::uint8_t from, std::uint8_t to, float t)
{
    // The subtraction is done in int, so fading down works: 255 to 0 at t = 0.5 gives 127.5,
    // rounded to 128. Keep t within 0 to 1, or the cast may wrap.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

// The end value itself at the end, so that a finished action lands exactly on it.
template <typename Value>
Value between(Value from, Value to, float t)
{
    return t >= 1 ? to : from + (to - from) * t;
}

std::uint8_t wrapped(std::uint8_t from, short delta, float t)
{
    // The mask keeps the low 8 bits, for negative sums too: 250 + 10 gives 4, and 5 - 10 gives
    // 251.
    return static_cast<std::uint8_t>((from + std::lround(delta * t)) & 0xFF);
}

} // namespace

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

bool ActionInterval::isDone() const
{
    // Without the first-tick test a zero-length action would count as done before any step, and
    // its end state would never be applied.
    return !m_firstTick && m_elapsed + kTolerance >= m_duration;
}

void ActionInterval::step(float dt)
{
    stepReturningLeftover(dt);
}

float ActionInterval::stepReturningLeftover(float dt)
{
    m_firstTick = false;
    m_elapsed += dt;
    if (m_elapsed + kTolerance >= m_duration) {
        update(1);
        // With a duration of 1 and 1.05 elapsed, 0.05 is handed back. Within the tolerance the
        // difference can be slightly negative, hence the clamp to 0.
        return static_cast<float>(std::max(0.0, m_elapsed - m_duration));
    }
    // A zero duration does not get here with non-negative steps, so there is no division by zero.
    update(static_cast<float>(m_elapsed / m_duration));
    return 0;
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

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t)
{
    m_target->setPosition(between(m_start, m_end, t));
}

MoveBy* MoveBy::create(float seconds, Vec2 delta)
{
    return createAutoreleased<MoveBy>(seconds, delta);
}

bool MoveBy::init(float seconds, Vec2 delta)
{
    m_delta = delta;
    return initWithDuration(seconds);
}

void MoveBy::startWithTarget(Node* target)
{
    MoveTo::startWithTarget(target);
    // Needs m_start, which the base call has just read. Worked out at each start, so a repeated
    // run moves on: from x = 10 by 5 ends at 15, the next run at 20.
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

void RotateTo::update(float t)
{
    // Plain interpolation, not the shortest way round: 350 to 10 turns back through 340 degrees.
    m_target->setRotation(between(m_start, m_end, t));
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
    m_target->setScaleX(between(m_startX, m_endX, t));
    m_target->setScaleY(between(m_startY, m_endY, t));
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
    // The full delta is scaled from the starting colour each time; only the result wraps, so a
    // channel may jump between 255 and 0 midway.
    m_target->setColor({wrapped(m_from.r, m_dr, t), wrapped(m_from.g, m_dg, t), wrapped(m_from.b, m_db, t)});
}

DelayTime* DelayTime::create(float seconds)
{
    return createAutoreleased<DelayTime>(seconds);
}

} // namespace engine
