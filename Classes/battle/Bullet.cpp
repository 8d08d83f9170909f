/*
 * Moves a projectile in one MoveTo from its start to its target, then takes it off its layer and
 * calls the stored callback. Creation places the picture and two hit points, and the flight is
 * built from the target and time stored when runAction is called, so their setters come first.
 * While the bullet flies, only collidesWith carries the hit points along with the node.
 */
#include "battle/Bullet.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "shell/SpriteUtility.h"

namespace {

constexpr float kRadiansPerDegree = 0.0174532924f;

} // namespace

Bullet* Bullet::create(const std::string& path, engine::Size size, engine::Vec2 position,
                       engine::Vec2 target, float moveTime, bool flipX)
{
    return engine::createAutoreleased<Bullet>(path, size, position, target, moveTime, flipX);
}

bool Bullet::init(const std::string& path, engine::Size size, engine::Vec2 position,
                  engine::Vec2 target, float moveTime, bool flipX)
{
    if (!engine::Node::init()) return false;
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setFlipX(flipX);
    SpriteUtility::sizeSpriteProp(sprite, size);

    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite->getContentSize());
    setPosition(position);
    m_targetPosition = target;
    sprite->setPosition(0, 0);
    addChild(sprite);

    m_damage = 0;
    m_moveTime = moveTime;

    // The hit points sit at the front of the picture.
    const float front = 0.2f * getContentSize().width * (flipX ? -1.f : 1.f);
    const float h = getContentSize().height;
    // An unflipped bullet of 40 by 10 at (100, 50) gets its points at (108, 55) and (108, 45);
    // flipped, both move to x = 92.
    m_topHitPoint = {position.x + front, position.y + 0.5f * h};
    m_bottomHitPoint = {position.x + front, position.y - 0.5f * h};
    m_lastPosition = position;
    return true;
}

engine::Vec2 Bullet::getTargetPosition() const { return m_targetPosition; }
void Bullet::setTargetPosition(engine::Vec2 target) { m_targetPosition = target; }
float Bullet::getMoveTime() const { return m_moveTime; }
void Bullet::setMoveTime(float moveTime) { m_moveTime = moveTime; }
float Bullet::getDamage() const { return m_damage; }
void Bullet::setDamage(float damage) { m_damage = damage; }
const Bullet::Callback& Bullet::getCallbackAction() const { return m_callbackAction; }
void Bullet::setCallbackAction(Callback callback) { m_callbackAction = std::move(callback); }

void Bullet::setRotation(float degrees)
{
    engine::Node::setRotation(degrees);
    // The points turn about the bullet's current position, so they must not lag behind it: turn
    // the bullet before it flies.
    const float radians = degrees * -kRadiansPerDegree;
    m_topHitPoint = m_topHitPoint.rotatedAbout(getPosition(), radians);
    m_bottomHitPoint = m_bottomHitPoint.rotatedAbout(getPosition(), radians);
}

bool Bullet::collidesWith(const engine::Node* node)
{
    // Not a pure query: each call first shifts the points by the way flown since the last one.
    // Tested against several enemies in one frame, the bullet shifts them once, as the later calls
    // find a move of zero.
    const engine::Rect target(node->getPosition(), node->getContentSize());
    // The hit points follow the bullet however many frames passed since the last test.
    const engine::Vec2 moved = getPosition() - m_lastPosition;
    m_lastPosition = getPosition();
    m_topHitPoint = m_topHitPoint + moved;
    m_bottomHitPoint = m_bottomHitPoint + moved;
    return target.containsPoint(m_topHitPoint) || target.containsPoint(m_bottomHitPoint);
}

void Bullet::runAction()
{
    // Leaving the layer stops the bullet's own actions, so the arrival is one call that
    // removes the bullet first and reports it second, in the same step.
    auto arrive = [this] {
        Bullet* self = this; // the closure goes with the stopped action
        // Leaving the layer may drop the last other reference, and the callback still needs the
        // bullet.
        engine::Ref<Bullet> keep(self);
        self->completeAction();
        if (self->m_callbackAction) self->m_callbackAction(self);
    };
    engine::Node::runAction(engine::Sequence::create({
        engine::MoveTo::create(m_moveTime, m_targetPosition),
        engine::CallFunc::create(arrive),
    }));
}

void Bullet::completeAction()
{
    removeFromParentAndCleanup(true);
}
