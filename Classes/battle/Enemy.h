#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/EnemyData.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class Sprite;
class SpriteFrame;
} // namespace engine

class BattleContext;
class Bullet;
class Rectangle;

/// One attacker: enters at the right edge in its lane, walks to its stopping point and fires
/// at the wall until destroyed. Anchored at its bottom-left corner.
class Enemy : public engine::Node {
public:
    /// What the stage's turret means to its enemies, handed to them when they are built.
    struct TurretFigures {
        float damage = 0;   // no enemy falls to a single shot
        int speedValue = 0; // enemies walk faster against a faster turret
    };

    /// Built off-screen, waiting; `runAction()` puts it on the battlefield. `laneOffset` moves
    /// its spawn and stop points that far right along the lane, keeping its walk and its fight.
    static Enemy* create(BattleContext* battle, float laneY, float targetX, const EnemyData& data, TurretFigures turret,
                         float laneOffset = 0);
    bool init(BattleContext* battle, float laneY, float targetX, const EnemyData& data, TurretFigures turret,
              float laneOffset);
    /// How far above its lane an enemy of `data` shows: its body and its energy bar.
    static float standingHeight(const EnemyData& data);
    /// Starts decoding the pictures an enemy of `data` shows, for a stage about to be built.
    static void prefetchPictures(const EnemyData& data);

    virtual engine::Vec2 getTargetPosition() const;
    virtual void setTargetPosition(engine::Vec2 target);
    virtual float getEnergy() const;
    virtual void setEnergy(float energy);
    /// Seconds of the whole walk from the spawn point to the stopping point.
    virtual float getMoveTime() const;
    virtual void setMoveTime(float moveTime);
    virtual const std::function<void()>& getCallbackAction() const;
    /// Run after arrival, when set.
    virtual void setCallbackAction(std::function<void()> callback);

    /// Adds the enemy to its layer and starts the walk.
    void runAction();
    using engine::Node::runAction;
    void initActions();
    void createMoveAction();
    void completeAction();
    void fire();
    void bulletCallback(Bullet* bullet);
    /// Returns true when the hit destroyed the enemy (its coins are counted already).
    bool makeDamage(float damage);
    void energyCompleteAction();
    void colorCompleteAction();
    /// Freezes the enemy for `duration` seconds; a new freeze restarts the time.
    void pauseActions(float duration);
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    /// Leaves the battlefield in an explosion.
    void showExplosion();
    bool isBoss() const;

    /// The walking speed factor of a turret speed value.
    static float calcMoveDelta(int speedValue);
    /// How many times as fast enemies walk against a turret of `speedValue` as against none.
    static float walkSpeedUp(int speedValue);
    /// Seconds from a to b for a kind crossing the screen in `moveTime`, sped up by the turret.
    float calculateMoveTime(engine::Vec2 from, engine::Vec2 to, float moveTime) const;

    void cleanup() override;

    float getEnergyLeft() const { return m_energyLeft; }
    float getLaneOffset() const { return m_laneOffset; }
    /// Seconds of the wind-up shown before each shot; the shot itself is not delayed.
    static constexpr float kTellTime = 0.35f;
    bool isMoving() const { return m_moving; }
    bool isFrozen() const { return m_freezeSequence != nullptr; }
    const EnemyData* getData() const { return m_data ? &*m_data : nullptr; }
    engine::Sprite* getShadow() const { return m_shadow; }
    engine::Node* getEnergyBar() const { return m_energyBar; }
    Rectangle* getBarFront() const { return m_barFront; }
    Rectangle* getBarBack() const { return m_barBack; }

private:
    // Walking actions carry this tag, so that a freeze or the arrival stops the walk alone
    // and lets a hit flash or a bar display run to its end.
    static constexpr int kWalkTag = 1;
    static constexpr int kTellTag = 2;
    static constexpr int kTellCueTag = 3; // the wait for the first shot's wind-up

    static std::string picturePath(const EnemyData& data, const char* file);
    std::string picturePath(const char* file) const { return picturePath(*m_data, file); }
    void stopWalking();
    /// The wind-up before a shot, ending when the shot leaves.
    void showTell();
    void startFlash();
    void showEnergyBar();
    void addFreezeSprite();
    void removeFreezeSprite();

    BattleContext* m_battle = nullptr; // the stage's world outlives its enemies
    int m_turretSpeed = 0;
    bool m_moving = false;
    engine::Sprite* m_body = nullptr;        // child of the enemy
    engine::Sprite* m_shadow = nullptr;      // in the shadow sub-layer
    engine::Node* m_energyBar = nullptr;     // in the enemy bar sub-layer
    engine::Color3B m_bodyColor;
    std::optional<EnemyData> m_data; // a copy of its kind, until cleaned
    Rectangle* m_barBack = nullptr;          // child of the energy bar
    Rectangle* m_barFront = nullptr;         // child of the energy bar
    std::vector<engine::Ref<engine::SpriteFrame>> m_bodyFrames;
    std::vector<engine::Ref<engine::SpriteFrame>> m_freezeFrames;
    bool m_holdsFrames = false;
    float m_energyLeft = 0;
    float m_frameDelay = 0;
    engine::Action* m_freezeSequence = nullptr;  // run on the scene
    engine::Action* m_barShowSequence = nullptr; // run on the energy bar
    engine::Action* m_flashSequence = nullptr;   // run on the body
    engine::Sprite* m_freezeSprite = nullptr;    // in the freeze sub-layer
    engine::Vec2 m_shadowTarget;
    engine::Vec2 m_targetPosition;
    float m_energy = 0;
    float m_moveTime = 0;
    float m_laneOffset = 0;
    std::function<void()> m_callbackAction;
};
