#pragma once

#include <string>

#include "battle/BulletData.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

/// One kind of enemy (or a boss variant of it), as read from the enemy definitions.
class EnemyData : public engine::Object {
public:
    /// A record with every number 0, no name and no bullet, owned by the caller.
    static EnemyData* create();
    /// A deep copy (its bullet copied too), owned by the caller.
    EnemyData* copy() const;

    virtual bool getIsBoss() const;
    virtual void setIsBoss(bool isBoss);
    /// Folder of the kind's pictures under "enemy".
    virtual const std::string& getName() const;
    virtual void setName(const std::string& name);
    virtual float getEnergy() const;
    virtual void setEnergy(float energy);
    /// Seconds to cross the whole screen width, before the turret speed factor.
    virtual float getMoveTime() const;
    virtual void setMoveTime(float moveTime);
    /// Stopping point as a fraction of the battle area's width from its left edge.
    virtual float getDistance() const;
    virtual void setDistance(float distance);
    virtual float getFireDelay() const;
    virtual void setFireDelay(float fireDelay);
    virtual int getCoins() const;
    virtual void setCoins(int coins);
    virtual float getWidth() const;
    virtual void setWidth(float width);
    virtual float getHeight() const;
    virtual void setHeight(float height);
    virtual BulletData* getBulletData() const;
    virtual void setBulletData(BulletData* bulletData);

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
    engine::Ref<BulletData> m_bulletData;
};
