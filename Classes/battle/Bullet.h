#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

/// A projectile of either side: flies to its target in a straight line, then leaves its layer
/// and reports its arrival. Turret bullets carry two front hit points for the hit test.
class Bullet : public engine::Node {
public:
    /// Run after the flight ends, once the bullet has left its layer. What it captures (the
    /// firing turret or enemy) stays alive until the bullet is gone.
    using Callback = std::function<void(Bullet*)>;

    /// `size` is a design size; positions are in the bullet layer's coordinates.
    static Bullet* create(const std::string& path, engine::Size size, engine::Vec2 position,
                          engine::Vec2 target, float moveTime, bool flipX = false);
    bool init(const std::string& path, engine::Size size, engine::Vec2 position,
              engine::Vec2 target, float moveTime, bool flipX);

    virtual engine::Vec2 getTargetPosition() const;
    virtual void setTargetPosition(engine::Vec2 target);
    virtual float getMoveTime() const;
    virtual void setMoveTime(float moveTime);
    virtual float getDamage() const;
    virtual void setDamage(float damage);
    virtual const Callback& getCallbackAction() const;
    virtual void setCallbackAction(Callback callback);

    /// Turns the picture and its hit points with it.
    void setRotation(float degrees) override;
    /// True when a hit point lies in the rectangle at node's position with node's content size.
    bool collidesWith(const engine::Node* node);
    /// Starts the flight.
    void runAction();
    using engine::Node::runAction;
    /// Leaves the layer, stopping the flight.
    void completeAction();

    engine::Vec2 getTopHitPoint() const { return m_topHitPoint; }
    engine::Vec2 getBottomHitPoint() const { return m_bottomHitPoint; }

private:
    engine::Vec2 m_topHitPoint;
    engine::Vec2 m_bottomHitPoint;
    engine::Vec2 m_lastPosition;
    engine::Vec2 m_targetPosition;
    float m_moveTime = 0;
    float m_damage = 0;
    Callback m_callbackAction;
};
