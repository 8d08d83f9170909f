/*
 * Makes bullet values with plain new, so whoever calls create or copy owns the result, and
 * duplicates them field by field, so a new field reaches the duplicates only once copy carries it
 * over.
 */
#include "battle/BulletData.h"

BulletData* BulletData::create()
{
    return new BulletData();
}

BulletData* BulletData::copy() const
{
    BulletData* copy = create();
    copy->m_damage = m_damage;
    copy->m_moveTime = m_moveTime;
    copy->m_width = m_width;
    copy->m_height = m_height;
    return copy;
}

float BulletData::getDamage() const { return m_damage; }
void BulletData::setDamage(float damage) { m_damage = damage; }
float BulletData::getMoveTime() const { return m_moveTime; }
void BulletData::setMoveTime(float moveTime) { m_moveTime = moveTime; }
float BulletData::getWidth() const { return m_width; }
void BulletData::setWidth(float width) { m_width = width; }
float BulletData::getHeight() const { return m_height; }
void BulletData::setHeight(float height) { m_height = height; }
