#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "db/DBSkill.h"
#include "db/DBTurret.h"
#include "engine/core/Ref.h"

namespace engine {
class Action;
class Sprite;
class SpriteFrame;
} // namespace engine

class BattleContext;
class Bullet;

/// The player's gun at the left edge: turns toward the finger and fires in a fixed cycle of
/// shot, recoil animation and pause while the finger is down.
class Turret : public engine::Object {
public:
    /// `position` is the point the turret turns about.
    static Turret* create(BattleContext* battle, engine::Vec2 position);
    /// Starts decoding the equipped turret's pictures, for a battle about to be built.
    static void prefetchPictures();
    bool init(BattleContext* battle, engine::Vec2 position);

    virtual float getDamage() const;
    virtual void setDamage(float damage);
    /// Seconds of pause at the end of each firing cycle.
    virtual float getSpeed() const;
    virtual void setSpeed(float speed);
    /// The effective turret speed skill value; enemies walk faster with it.
    virtual int getSpeedValue() const;
    /// That value for a speed skill at `skillValue` of `limitValue` on a turret of `abilityFactor`:
    /// their product, at most the limit.
    static int speedValueFor(int skillValue, int limitValue, int abilityFactor);
    /// Shots a second of `turret` with the speed skill `speed` at `skillValue`: one a firing
    /// cycle, its animation and then its pause. Higher is faster, as the shops show it.
    static float shotsPerSecond(const DBTurret& turret, const DBSkill& speed, int skillValue);
    virtual void setSpeedValue(int speedValue);
    virtual bool getIsInAction() const;
    virtual void setIsInAction(bool isInAction);

    /// Turns toward `point` and starts firing; a cycle still running is served first.
    void startFire(engine::Vec2 point);
    void updatePosition(engine::Vec2 point);
    /// Lets the running cycle finish, then stops.
    void stopFire();
    void fire();
    void animationCompleted();
    void bulletCallback(Bullet* bullet);
    /// Releases the attack action (it holds the turret); called at the stage's tear-down.
    void cleanup();
    void initAttackAction();

    /// Null when the turret picture yielded no frames.
    engine::Sprite* getSprite() const { return m_sprite; }
    engine::Vec2 getAimPoint() const { return m_aimPoint; }

    /// Where the line from `muzzle` at `angle` (radians, counter-clockwise) leaves the screen.
    static engine::Vec2 screenExit(engine::Vec2 muzzle, float angle);

private:
    static constexpr int kAttackActionTag = 0;
    bool isCycleRunning() const;
    void startCycle();

    BattleContext* m_battle = nullptr; // the stage's world owns the turret
    // The equipped turret, read once per stage: a shot never asks the database.
    DBTurret m_turret;
    std::string m_bulletPath;
    engine::Vec2 m_aimPoint;
    bool m_restartRequested = false;
    engine::Sprite* m_sprite = nullptr; // owned by the turret layer
    engine::Size m_size;
    engine::Ref<engine::Action> m_attackAction;
    std::vector<engine::Ref<engine::SpriteFrame>> m_frames;
    float m_damage = 0;
    float m_speed = 0;
    int m_speedValue = 0;
    bool m_isInAction = false;
};
