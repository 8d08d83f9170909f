#pragma once

#include <optional>
#include <string>

#include "battle/BulletData.h"

/// One kind of enemy (or a boss variant of it), as read from the enemy definitions; a plain
/// value, its bullet included.
class EnemyData {
public:
    bool getIsBoss() const { return m_isBoss; }
    void setIsBoss(bool isBoss) { m_isBoss = isBoss; }
    /// Folder of the kind's pictures under "enemy".
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    float getEnergy() const { return m_energy; }
    void setEnergy(float energy) { m_energy = energy; }
    /// Seconds to cross the whole screen width, before the turret speed factor.
    float getMoveTime() const { return m_moveTime; }
    void setMoveTime(float moveTime) { m_moveTime = moveTime; }
    /// Stopping point as a fraction of the battle area's width from its left edge.
    float getDistance() const { return m_distance; }
    void setDistance(float distance) { m_distance = distance; }
    float getFireDelay() const { return m_fireDelay; }
    void setFireDelay(float fireDelay) { m_fireDelay = fireDelay; }
    int getCoins() const { return m_coins; }
    void setCoins(int coins) { m_coins = coins; }
    float getWidth() const { return m_width; }
    void setWidth(float width) { m_width = width; }
    float getHeight() const { return m_height; }
    void setHeight(float height) { m_height = height; }
    /// The kind's bullet, part of this record; null for a kind that does not fire.
    const BulletData* getBulletData() const { return m_bulletData ? &*m_bulletData : nullptr; }
    BulletData* getBulletData() { return m_bulletData ? &*m_bulletData : nullptr; }
    void setBulletData(const BulletData& bulletData) { m_bulletData = bulletData; }

private:
    bool m_isBoss = false;
    std::string m_name;
    float m_energy = 0;
    float m_moveTime = 0;
    float m_distance = 0;
    float m_fireDelay = 0;
    int m_coins = 0;
    float m_width = 0;
    float m_height = 0;
    std::optional<BulletData> m_bulletData;
};
