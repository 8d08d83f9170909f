#pragma once

#include <cstdint>

#include "engine/action/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

/// An action that runs over time. It finishes on the frame where the accumulated time
/// reaches the duration (tolerance 1e-5 s) and applies its end state exactly.
class ActionInterval : public FiniteTimeAction {
public:
    /// Float steps of 1/60 s add up to a hair less than round durations.
    static constexpr double kTolerance = 1e-5;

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
    bool init(float seconds, Vec2 delta);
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
    bool init(float seconds) { return initWithDuration(seconds); }
    void update(float) override {}
};

} // namespace engine
