#pragma once

/// One kind of enemy bullet, as read from the enemy definitions; a plain value.
class BulletData {
public:
    /// Damage to the wall, before the wall bonus.
    float getDamage() const { return m_damage; }
    void setDamage(float damage) { m_damage = damage; }
    /// Seconds to cross the whole screen width.
    float getMoveTime() const { return m_moveTime; }
    void setMoveTime(float moveTime) { m_moveTime = moveTime; }
    /// Design size of the picture.
    float getWidth() const { return m_width; }
    void setWidth(float width) { m_width = width; }
    float getHeight() const { return m_height; }
    void setHeight(float height) { m_height = height; }

private:
    float m_damage = 0;
    float m_moveTime = 0;
    float m_width = 0;
    float m_height = 0;
};
