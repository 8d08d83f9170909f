#pragma once

#include "engine/core/Object.h"

/// One kind of enemy bullet, as read from the enemy definitions.
class BulletData : public engine::Object {
public:
    /// A record with every field 0, owned by the caller (one reference).
    static BulletData* create();
    /// A new record (owned by the caller) with the same values.
    BulletData* copy() const;

    /// Damage to the wall, before the wall bonus.
    virtual float getDamage() const;
    virtual void setDamage(float damage);
    /// Seconds to cross the whole screen width.
    virtual float getMoveTime() const;
    virtual void setMoveTime(float moveTime);
    /// Design size of the picture.
    virtual float getWidth() const;
    virtual void setWidth(float width);
    virtual float getHeight() const;
    virtual void setHeight(float height);

private:
    float m_damage = 0;
    float m_moveTime = 0;
    float m_width = 0;
    float m_height = 0;
};
