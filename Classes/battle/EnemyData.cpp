/*
 * Builds, duplicates and gives access to the record of one enemy kind. The setters store what they
 * are given without range checks, so a caller must pass usable values. Duplication goes field by
 * field and gives the new record a bullet of its own.
 */
#include "battle/EnemyData.h"

EnemyData* EnemyData::create()
{
    // Comes from plain new with no autorelease, so whoever calls this or copy() has to dispose of
    // the result.
    return new EnemyData();
}

EnemyData* EnemyData::copy() const
{
    // Starts from the defaults and takes over each field by name: a field added to the class must
    // be added here too, or copies silently keep its default.
    EnemyData* copy = create();
    copy->m_isBoss = m_isBoss;
    copy->m_name = m_name;
    copy->m_energy = m_energy;
    copy->m_moveTime = m_moveTime;
    copy->m_distance = m_distance;
    copy->m_fireDelay = m_fireDelay;
    copy->m_coins = m_coins;
    copy->m_width = m_width;
    copy->m_height = m_height;
    // A kind without a bullet skips this, and its copy has none either.
    if (m_bulletData) {
        BulletData* bullet = m_bulletData->copy();
        copy->setBulletData(bullet);
        bullet->release();
    }
    return copy;
}

bool EnemyData::getIsBoss() const { return m_isBoss; }
void EnemyData::setIsBoss(bool isBoss) { m_isBoss = isBoss; }
const std::string& EnemyData::getName() const { return m_name; }
void EnemyData::setName(const std::string& name) { m_name = name; }
float EnemyData::getEnergy() const { return m_energy; }
void EnemyData::setEnergy(float energy) { m_energy = energy; }
float EnemyData::getMoveTime() const { return m_moveTime; }
void EnemyData::setMoveTime(float moveTime) { m_moveTime = moveTime; }
float EnemyData::getDistance() const { return m_distance; }
void EnemyData::setDistance(float distance) { m_distance = distance; }
float EnemyData::getFireDelay() const { return m_fireDelay; }
void EnemyData::setFireDelay(float fireDelay) { m_fireDelay = fireDelay; }
int EnemyData::getCoins() const { return m_coins; }
void EnemyData::setCoins(int coins) { m_coins = coins; }
float EnemyData::getWidth() const { return m_width; }
void EnemyData::setWidth(float width) { m_width = width; }
float EnemyData::getHeight() const { return m_height; }
void EnemyData::setHeight(float height) { m_height = height; }
BulletData* EnemyData::getBulletData() const { return m_bulletData; }
void EnemyData::setBulletData(BulletData* bulletData) { m_bulletData = bulletData; }
