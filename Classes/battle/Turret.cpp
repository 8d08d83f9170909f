/*
 * Aims the gun and fires bullets from a repeating action on the turret's sprite: shot, animation,
 * pause, then animationCompleted. Two flags steer it: m_isInAction says that firing should go on,
 * and m_restartRequested remembers a press that came during a cycle. stopFire only clears these
 * flags; animationCompleted reads them at the end of the cycle and lets it repeat, stops it or
 * starts a new one. Without a picture m_sprite stays null, and startFire then does nothing. Each
 * bullet is handed to the battle, which is told through bulletCallback when its flight is over.
 */
#include "battle/Turret.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "battle/BattleContext.h"
#include "battle/Bullet.h"
#include "battle/LayerTag.h"
#include "db/DBManager.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.0174532924f;
// Bullets fly one screen width in this many seconds.
constexpr float kScreenCrossTime = 0.8f;
// Used both for the real pause in init and for the rate in shotsPerSecond, so a change here moves
// both.
constexpr float kPauseFactor = 0.4f;

std::string picturePath(const DBTurret& turret, const char* file)
{
    return FontUtility::format(turret.getFilePath(), {file});
}

// A database that cannot answer leaves a record of zeros, so the battle still builds.
template <typename Record>
Record orEmpty(std::optional<Record> record)
{
    return record.value_or(Record{});
}

} // namespace

Turret* Turret::create(BattleContext* battle, engine::Vec2 position)
{
    return engine::createAutoreleased<Turret>(battle, position);
}

void Turret::prefetchPictures()
{
    const std::optional<DBTurret> turret = DBManager::fetchEquippedTurretItem();
    if (!turret) return;
    for (const char* file : {"turret.png", "bullet.png"}) engine::TextureCache::instance().prefetch(picturePath(*turret, file));
}

bool Turret::init(BattleContext* battle, engine::Vec2 position)
{
    m_battle = battle;
    m_isInAction = false;
    m_restartRequested = false;

    m_turret = orEmpty(DBManager::fetchEquippedTurretItem());
    const DBTurret& turret = m_turret;
    const engine::Size designSize(float(turret.getTurretWidth()), float(turret.getTurreHeight()));
    const DBSkill damage = orEmpty(DBManager::fetchSkillById(SkillTurretDamage));
    m_damage = float(damage.getValue() * turret.getAbilityFactor());

    DBSkill speed = orEmpty(DBManager::fetchSkillById(SkillTurretSpeed));
    m_speedValue = speedValueFor(speed.getValue(), speed.getLimitValue(), turret.getAbilityFactor());
    speed.setValue(m_speedValue); // this copy only: the pause follows the capped value
    m_speed = DBManager::limitValue(speed, kPauseFactor);

    m_bulletPath = picturePath(turret, "bullet.png");
    engine::TextureCache::instance().addImage(m_bulletPath); // now, not at the first shot
    if (engine::Texture2D* texture = engine::TextureCache::instance().addImage(picturePath(turret, "turret.png")))
        m_frames = SpriteUtility::initSpriteFrames(texture, 1, turret.getCountFrames());
    if (m_frames.empty()) return true; // no picture: the turret neither turns nor fires

    m_sprite = engine::Sprite::createWithSpriteFrame(m_frames.front());
    SpriteUtility::sizeSpriteProp(m_sprite, designSize);
    // Read after the sprite has been sized, because fire() derives the muzzle from this width.
    m_size = m_sprite->getContentSize();
    battle->addChildByTag(LayerTurret, m_sprite);
    m_sprite->setPosition(position);
    // The record holds the pivot in percent of the width: 20 becomes an anchor of 0.2, and the
    // sprite turns about that point.
    m_sprite->setAnchorPoint({turret.getAnchorPoint() * 0.01f, 0.5f});
    initAttackAction();
    return true;
}

float Turret::getDamage() const { return m_damage; }
void Turret::setDamage(float damage) { m_damage = damage; }
float Turret::getSpeed() const { return m_speed; }
void Turret::setSpeed(float speed) { m_speed = speed; }
int Turret::getSpeedValue() const { return m_speedValue; }

// A skill of 30 with a factor of 2 gives 60, which a limit of 50 cuts to 50.
int Turret::speedValueFor(int skillValue, int limitValue, int abilityFactor)
{
    const int value = skillValue * abilityFactor;
    return value > limitValue ? limitValue : value;
}

// The pause shrinks as the speed value nears the limit, and the step value keeps some of it even
// at the limit. With limit 100, speed value 60 and step 5 it is 45 * 0.4 * 0.01 = 0.18 s; 4 frames
// of 80 ms add 0.32 s, so a cycle of 0.5 s gives 2 shots a second. An empty record makes the cycle
// 0 and returns 0 instead of dividing by it.
float Turret::shotsPerSecond(const DBTurret& turret, const DBSkill& speed, int skillValue)
{
    const int speedValue = speedValueFor(skillValue, speed.getLimitValue(), turret.getAbilityFactor());
    const float pause = float(speed.getLimitValue() - speedValue + speed.getStepValue()) * kPauseFactor * 0.01f;
    const float cycle = float(turret.getCountFrames()) * float(turret.getDelay()) / 1000.0f + pause;
    return cycle > 0 ? 1 / cycle : 0;
}
void Turret::setSpeedValue(int speedValue) { m_speedValue = speedValue; }
bool Turret::getIsInAction() const { return m_isInAction; }
void Turret::setIsInAction(bool isInAction) { m_isInAction = isInAction; }

// The shot comes first, so a press on an idle turret fires without waiting. The pause is built in
// from m_speed here, so setSpeed counts only from the next startCycle.
void Turret::initAttackAction()
{
    // The animation puts back the frame it found at its start, so the sprite must show the resting
    // frame before it runs.
    m_sprite->setDisplayFrame(m_frames.front());
    std::vector<engine::SpriteFrame*> frames(m_frames.begin(), m_frames.end());
    engine::Animation* animation = engine::Animation::create(frames, m_turret.getDelay() / 1000.0f);
    animation->setRestoreOriginalFrame(true);

    // The cycle holds the turret until cleanup() lets it go.
    engine::Action* cycle = engine::RepeatForever::create(engine::Sequence::create({
        engine::CallFunc::create([this] { fire(); }, this),
        engine::Animate::create(animation),
        engine::DelayTime::create(m_speed),
        engine::CallFunc::create([this] { animationCompleted(); }, this),
    }));
    cycle->setTag(kAttackActionTag);
    m_attackAction = cycle;
}

bool Turret::isCycleRunning() const
{
    return m_sprite->getActionByTag(kAttackActionTag) != nullptr;
}

// A fresh cycle each time: a restart comes from inside the cycle that just ended.
void Turret::startCycle()
{
    m_isInAction = true;
    initAttackAction();
    m_sprite->runAction(m_attackAction);
}

void Turret::startFire(engine::Vec2 point)
{
    if (!m_sprite) return;
    updatePosition(point);
    // Starting a second cycle beside the first would double the rate of fire, so the press is only
    // noted for animationCompleted. stopFire clears the note, so a press released before the cycle
    // ends starts nothing.
    if (isCycleRunning() || m_isInAction) {
        m_restartRequested = true;
        return;
    }
    startCycle();
}

void Turret::updatePosition(engine::Vec2 point)
{
    m_aimPoint = point;
    if (!m_sprite) return;
    const engine::Vec2 p = m_sprite->getPosition();
    // atan2 gives counter-clockwise radians while the sprite turns clockwise in degrees, hence the
    // negative factor: a point 100 right of and 100 above the pivot gives -45.
    m_sprite->setRotation(std::atan2(point.y - p.y, point.x - p.x) * -kDegreesPerRadian);
}

void Turret::stopFire()
{
    // The action itself is left running; animationCompleted removes it once the pause is over.
    m_isInAction = false;
    m_restartRequested = false;
}

// A cycle is never cut short, so tapping fast cannot fire faster than the cycle.
void Turret::animationCompleted()
{
    if (m_isInAction && !m_restartRequested) return;
    if (!m_isInAction) {
        // The action repeats forever, so it has to be taken off the sprite here. This also lets
        // isCycleRunning turn false, without which the restart below would only be noted again.
        m_sprite->stopAllActions();
        if (!m_restartRequested) return;
    }
    m_restartRequested = false;
    updatePosition(m_aimPoint);
    // While firing is still on, the old cycle repeats by itself and must not get a second one
    // beside it.
    if (isCycleRunning() || m_isInAction) {
        m_restartRequested = true;
        return;
    }
    startCycle();
}

void Turret::fire()
{
    if (!m_isInAction) return;
    const engine::Vec2 p = m_sprite->getPosition();
    // The muzzle is first placed for a turret facing right, then turned about the pivot with it. A
    // width of 100 and an anchor of 0.2 put it 90 from the pivot, 10 past the picture's right
    // edge.
    const engine::Vec2 q(p.x + m_size.width * (1 - 0.5f * m_sprite->getAnchorPoint().x), p.y);
    const float angle = m_sprite->getRotation() * -kRadiansPerDegree;
    const engine::Vec2 muzzle = q.rotatedAbout(p, angle);

    const engine::Vec2 target = screenExit(muzzle, angle);
    // Timed from the turret's pivot rather than the muzzle.
    const float flightTime = target.distance(p) / (GlobalUtility::screenWidth() / kScreenCrossTime);

    const engine::Size bulletSize(float(m_turret.getBulletWidth()), float(m_turret.getBulletHeight()));
    Bullet* bullet = Bullet::create(m_bulletPath, bulletSize, muzzle, target, flightTime);
    m_battle->addChildByTag(LayerTurretBullet, bullet);
    bullet->setDamage(m_damage);
    bullet->setMoveTime(flightTime);
    bullet->setRotation(m_sprite->getRotation());
    engine::Ref<Turret> self(this); // the bullet's end reaches a turret kept alive by it
    bullet->setCallbackAction([self](Bullet* done) { self->bulletCallback(done); });
    bullet->runAction();
    m_battle->addTurretBullet(bullet);
    SoundManager::playSound(SoundTurretShot);
}

// Along the turret's facing rather than toward the press: a press on the pivot, or straight
// above or below it, still sends the shot out to an edge.
engine::Vec2 Turret::screenExit(engine::Vec2 muzzle, float angle)
{
    constexpr float kStraight = 1e-6f; // a direction component this small runs along the edge
    const float width = GlobalUtility::screenWidth();
    const float height = GlobalUtility::screenHeight();
    const engine::Vec2 direction(std::cos(angle), std::sin(angle));
    float reach = std::numeric_limits<float>::infinity();
    if (direction.x > kStraight) reach = std::min(reach, (width - muzzle.x) / direction.x);
    if (direction.x < -kStraight) reach = std::min(reach, -muzzle.x / direction.x);
    if (direction.y > kStraight) reach = std::min(reach, (height - muzzle.y) / direction.y);
    if (direction.y < -kStraight) reach = std::min(reach, -muzzle.y / direction.y);
    // A muzzle already past the edge it faces gives a negative distance; the target is then the
    // muzzle itself, clamped onto the screen.
    if (!std::isfinite(reach) || reach < 0) reach = 0;
    return {std::clamp(muzzle.x + direction.x * reach, 0.f, width),
            std::clamp(muzzle.y + direction.y * reach, 0.f, height)};
}

void Turret::bulletCallback(Bullet* bullet)
{
    m_battle->removeTurretBullet(bullet);
}

void Turret::cleanup()
{
    m_attackAction = nullptr;
}
