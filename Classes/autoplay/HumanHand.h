#pragma once

#include <cstdint>
#include <map>
#include <random>

#include "autoplay/Hand.h"
#include "engine/core/Ref.h"

/// A person's finger: it notices a new target only after a reaction time, takes a while to
/// move there, misses by a spread that grows with the target's speed, rests now and then,
/// and casts a spell a second or two after it would help, or lets the chance pass.
class HumanHand : public Hand {
public:
    explicit HumanHand(std::uint32_t seed);
    ~HumanHand() override;

    std::optional<engine::Vec2> aim(Enemy* target, double now) override;
    bool castNow(unsigned spell, bool helps, double now) override;
    engine::Vec2 land(engine::Vec2 point) override;
    void reset() override;

private:
    /// One spell's present chance: when the player acts on it, or, when it lets the chance
    /// pass, until when it does not look at the spell again.
    struct Chance {
        double actAt = 0;
        bool passes = false;
    };

    void follow(Enemy* target, double now);
    /// The point the eye and hand make of the target now: its centre, lagging behind its
    /// walk, off by the aim error of this correction.
    engine::Vec2 aimedPoint(double now);
    bool holding(double now);
    float spread(float sigmaPixels);

    std::mt19937 m_random;
    engine::Ref<Enemy> m_target;    // the enemy the finger follows
    engine::Ref<Enemy> m_noticing;  // the enemy that became the one to fire at, since m_noticedAt
    double m_noticedAt = 0;
    std::optional<engine::Vec2> m_finger; // where the finger was last frame
    engine::Vec2 m_moveFrom;              // a move to a new target: from where, since when, how long
    double m_moveStart = 0;
    double m_moveSeconds = 0;
    engine::Vec2 m_lastCentre;            // the target's centre last frame, for its speed
    double m_lastSeen = 0;
    engine::Vec2 m_velocity;              // pixels per second
    engine::Vec2 m_error;                 // the aim error until m_errorUntil
    double m_errorUntil = -1;
    bool m_holding = false;               // fire held or resting, until m_phaseUntil
                                          // (the first look at a stage starts a hold)
    double m_phaseUntil = 0;
    std::map<unsigned, Chance> m_chances;
};
