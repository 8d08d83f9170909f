#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Object.h"

/// Snapshot of one row of `tbl_turrets`. Setters store their argument unchanged.
class DBTurret : public engine::Object {
public:
    /// A record with every integer 0 and every text empty, autoreleased.
    static DBTurret* create() { return engine::createAutoreleased<DBTurret>(); }
    bool init() { return true; }

    virtual int getId() const { return m_id; }
    virtual void setId(int id) { m_id = id; }
    virtual std::string getName() const { return m_name; }
    virtual void setName(std::string name) { m_name = std::move(name); }
    virtual std::string getDescription() const { return m_description; }
    virtual void setDescription(std::string description) { m_description = std::move(description); }
    virtual int getCountFrames() const { return m_countFrames; }
    virtual void setCountFrames(int countFrames) { m_countFrames = countFrames; }
    /// Pivot of the turret picture, in percent of its width.
    virtual int getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(int anchorPoint) { m_anchorPoint = anchorPoint; }
    /// Milliseconds per frame of the firing animation.
    virtual int getDelay() const { return m_delay; }
    virtual void setDelay(int delay) { m_delay = delay; }
    virtual int getTurretWidth() const { return m_turretWidth; }
    virtual void setTurretWidth(int turretWidth) { m_turretWidth = turretWidth; }
    // Spelled without the second t: callers use these names.
    virtual int getTurreHeight() const { return m_turretHeight; }
    virtual void setTurreHeight(int turretHeight) { m_turretHeight = turretHeight; }
    virtual int getBulletWidth() const { return m_bulletWidth; }
    virtual void setBulletWidth(int bulletWidth) { m_bulletWidth = bulletWidth; }
    virtual int getBulletHeight() const { return m_bulletHeight; }
    virtual void setBulletHeight(int bulletHeight) { m_bulletHeight = bulletHeight; }
    /// 1 once bought.
    virtual int getActive() const { return m_active; }
    virtual void setActive(int active) { m_active = active; }
    /// 1 for the turret in use.
    virtual int getEquipped() const { return m_equipped; }
    virtual void setEquipped(int equipped) { m_equipped = equipped; }
    /// Multiplier of the damage and speed skills for this turret.
    virtual int getAbilityFactor() const { return m_abilityFactor; }
    virtual void setAbilityFactor(int abilityFactor) { m_abilityFactor = abilityFactor; }
    /// Price.
    virtual std::int64_t getCoins() const { return m_coins; }
    virtual void setCoins(std::int64_t coins) { m_coins = coins; }

    /// The turret's picture folder as a format with one "%s" left for the file name:
    /// "turrets/turret_3/%s" for id 3.
    std::string getFilePath() const;

private:
    int m_id = 0;
    std::string m_name;
    std::string m_description;
    int m_countFrames = 0;
    int m_anchorPoint = 0;
    int m_delay = 0;
    int m_turretWidth = 0;
    int m_turretHeight = 0;
    int m_bulletWidth = 0;
    int m_bulletHeight = 0;
    int m_active = 0;
    int m_equipped = 0;
    int m_abilityFactor = 0;
    std::int64_t m_coins = 0;
};
