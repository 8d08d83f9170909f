#include "autoplay/HumanHand.h"

#include <algorithm>
#include <cmath>

#include "battle/Enemy.h"
#include "shell/GlobalUtility.h"

namespace {

// Seconds from a new target becoming the one to fire at until the hand starts toward it: a
// choice reaction time. Simple visual reactions take 0.2 to 0.25 s; choosing among several
// things on screen adds about 0.1 s (Hick-Hyman).
constexpr double kReactionSeconds = 0.3;
// The move to a new target follows Fitts' law, intercept plus slope times log2(distance /
// target size + 1); touch-screen pointing studies measure about 0.1 s and 0.12 s per bit,
// so a move across a phone screen to an enemy takes 0.3 to 0.5 s.
constexpr double kFittsIntercept = 0.1;
constexpr double kFittsSlope = 0.12;
// A finger on a still target lands with about 2 mm of scatter (standard deviation, touch
// accuracy studies); a phone's 320 design units of height are some 65 mm, so 2 mm are 10 units.
constexpr float kRestSpreadUnits = 10;
// Following a moving target the eye and hand lag behind it by about 0.15 s (smooth pursuit
// and manual tracking studies), and the scatter grows by about as much: units of spread per
// unit per second of the target's speed.
constexpr float kTrackingLagSeconds = 0.15f;
constexpr float kSpreadPerSpeed = 0.15f;
// The hand corrects its aim in submovements some 0.25 s apart; each draws a new error.
constexpr double kCorrectionSeconds = 0.25;
// Fire is held about 80% of the time: spells of holding of 1 to 3 s, rests of 0.25 to 0.75 s.
constexpr double kHoldSeconds = 2;
constexpr double kRestSeconds = 0.5;
// A spell is cast 1 to 2 s after it would first help (noticing it, then deciding); one
// chance in four is let pass, and that spell is looked at again after a few seconds.
constexpr double kCastDelayLeast = 1;
constexpr double kCastDelayMost = 2;
constexpr double kPassShare = 0.25;
constexpr double kPassSeconds = 4;

/// Minimum-jerk progress of a reaching movement, 0 to 1 over its duration.
float reachShare(double elapsed, double duration)
{
    const double t = std::clamp(elapsed / duration, 0.0, 1.0);
    return float(t * t * t * (10 - 15 * t + 6 * t * t));
}

} // namespace

HumanHand::HumanHand(std::uint32_t seed) : m_random(seed) {}

HumanHand::~HumanHand() = default;

std::optional<engine::Vec2> HumanHand::aim(Enemy* target, double now)
{
    if (target != m_noticing.get()) {
        m_noticing = target;
        m_noticedAt = now;
    }
    if (target != m_target.get() && now - m_noticedAt >= kReactionSeconds) follow(target, now);
    if (!m_target) {
        m_finger.reset();
        return std::nullopt;
    }
    const engine::Vec2 centre = centreOf(m_target);
    if (now > m_lastSeen) m_velocity = (centre - m_lastCentre) * float(1 / (now - m_lastSeen));
    m_lastCentre = centre;
    m_lastSeen = now;

    const engine::Vec2 aimed = aimedPoint(now);
    const float share = reachShare(now - m_moveStart, m_moveSeconds);
    m_finger = m_moveFrom + (aimed - m_moveFrom) * share;
    if (!holding(now)) return std::nullopt;
    return m_finger;
}

void HumanHand::follow(Enemy* target, double now)
{
    m_target = target;
    if (!target) return;
    const engine::Vec2 centre = centreOf(target);
    m_lastCentre = centre;
    m_lastSeen = now;
    m_velocity = {};
    m_errorUntil = -1;
    m_moveStart = now;
    if (!m_finger) {
        // A lifted finger comes down on the target itself.
        m_moveFrom = centre;
        m_moveSeconds = kFittsIntercept;
        return;
    }
    m_moveFrom = *m_finger;
    const float size = std::max(1.0f, target->getContentSize().height);
    m_moveSeconds = kFittsIntercept + kFittsSlope * std::log2((centre - *m_finger).length() / size + 1);
}

engine::Vec2 HumanHand::aimedPoint(double now)
{
    if (now >= m_errorUntil) {
        const float speed = GlobalUtility::applyDimension(1) > 0
                                ? m_velocity.length() / GlobalUtility::applyDimension(1)
                                : 0;
        const float sigma = GlobalUtility::applyDimension(kRestSpreadUnits + kSpreadPerSpeed * speed);
        m_error = {spread(sigma), spread(sigma)};
        m_errorUntil = now + kCorrectionSeconds;
    }
    return m_lastCentre - m_velocity * kTrackingLagSeconds + m_error;
}

bool HumanHand::holding(double now)
{
    if (now < m_phaseUntil) return m_holding;
    m_holding = !m_holding;
    const double mean = m_holding ? kHoldSeconds : kRestSeconds;
    m_phaseUntil = now + std::uniform_real_distribution<double>(0.5 * mean, 1.5 * mean)(m_random);
    return m_holding;
}

bool HumanHand::castNow(unsigned spell, bool helps, double now)
{
    auto found = m_chances.find(spell);
    if (!helps) {
        // A chance let pass keeps the spell out of mind for its while, help or not.
        if (found != m_chances.end() && !(found->second.passes && now < found->second.actAt))
            m_chances.erase(found);
        return false;
    }
    if (found == m_chances.end() || (found->second.passes && now >= found->second.actAt)) {
        Chance chance;
        chance.passes = std::bernoulli_distribution(kPassShare)(m_random);
        chance.actAt = now + (chance.passes ? kPassSeconds
                                            : std::uniform_real_distribution<double>(kCastDelayLeast,
                                                                                     kCastDelayMost)(m_random));
        found = m_chances.insert_or_assign(spell, chance).first;
    }
    if (found->second.passes || now < found->second.actAt) return false;
    m_chances.erase(found);
    return true;
}

engine::Vec2 HumanHand::land(engine::Vec2 point)
{
    const float sigma = GlobalUtility::applyDimension(kRestSpreadUnits);
    return point + engine::Vec2(spread(sigma), spread(sigma));
}

void HumanHand::reset()
{
    m_target.reset();
    m_noticing.reset();
    m_finger.reset();
    m_errorUntil = -1;
    m_holding = false;
    m_phaseUntil = 0;
    m_chances.clear();
}

float HumanHand::spread(float sigmaPixels)
{
    return std::normal_distribution<float>(0, sigmaPixels)(m_random);
}
