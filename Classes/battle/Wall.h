#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Action;
class Node;
class Sprite;
} // namespace engine

class Bar;
class BattleContext;
class Bullet;
class Explosion;

/// The wall the player defends; its right edge is the left edge of the battle area.
class Wall : public engine::Object {
public:
    /// `x` is the wall's left edge; the wall stands on the bottom of the screen.
    static Wall* create(BattleContext* battle, float x);
    /// The size the wall's picture is drawn at; it is kept at that size.
    static engine::Size drawnSize();
    bool init(BattleContext* battle, float x);

    virtual float getEnergy() const;
    virtual void setEnergy(float energy);
    virtual float getEnergyLeft() const;
    virtual void setEnergyLeft(float energyLeft);
    /// Bottom-left corner of the picture (the wall's own field; setting it does not move it).
    virtual engine::Vec2 getPosition() const;
    virtual void setPosition(engine::Vec2 position);
    virtual engine::Size getContentSize() const;
    virtual void setContentSize(engine::Size size);
    virtual Bar* getEnergyBar() const;

    /// An enemy bullet arrived: the shield catches it, else it damages the wall.
    void receiveBullet(Bullet* bullet);
    /// Damage from an enemy; no effect once the stage has ended. The last hit loses it.
    void makeDamage(float damage);
    /// While the shield spell is up the wall takes no damage.
    void setShielded(bool shielded) { m_shielded = shielded; }
    bool isShielded() const { return m_shielded; }
    void colorCompleteAction();
    void shake();
    /// Five explosions from the bottom up, then the level failed panel.
    void animateExplosions();
    void showExplosion(engine::Node* sender, Explosion* explosion);
    void completeExplosins();
    void cleanup();

    engine::Sprite* getSprite() const { return m_sprite; }

private:
    bool isOpaque() const;
    static float shakeStep();

    BattleContext* m_battle = nullptr; // the stage's world owns the wall
    engine::Sprite* m_sprite = nullptr; // in the wall layer
    engine::Color3B m_bodyColor;
    std::vector<engine::Ref<Explosion>> m_explosions;
    engine::Action* m_flashSequence = nullptr; // run on the sprite
    float m_energy = 0;
    float m_energyLeft = 0;
    engine::Vec2 m_position;
    engine::Size m_contentSize;
    Bar* m_energyBar = nullptr; // in the status layer
    bool m_shielded = false;
};
