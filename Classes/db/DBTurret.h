#pragma once

#include <cstdint>
#include <string>
#include <utility>

/// Snapshot of one row of `tbl_turrets`, a plain value. Setters store their argument unchanged.
class DBTurret {
public:
    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getDescription() const { return m_description; }
    void setDescription(std::string description) { m_description = std::move(description); }
    int getCountFrames() const { return m_countFrames; }
    void setCountFrames(int countFrames) { m_countFrames = countFrames; }
    /// Pivot of the turret picture, in percent of its width.
    int getAnchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(int anchorPoint) { m_anchorPoint = anchorPoint; }
    /// Milliseconds per frame of the firing animation.
    int getDelay() const { return m_delay; }
    void setDelay(int delay) { m_delay = delay; }
    int getTurretWidth() const { return m_turretWidth; }
    void setTurretWidth(int turretWidth) { m_turretWidth = turretWidth; }
    // Spelled without the second t: callers use these names.
    int getTurreHeight() const { return m_turretHeight; }
    void setTurreHeight(int turretHeight) { m_turretHeight = turretHeight; }
    int getBulletWidth() const { return m_bulletWidth; }
    void setBulletWidth(int bulletWidth) { m_bulletWidth = bulletWidth; }
    int getBulletHeight() const { return m_bulletHeight; }
    void setBulletHeight(int bulletHeight) { m_bulletHeight = bulletHeight; }
    /// 1 once bought.
    int getActive() const { return m_active; }
    void setActive(int active) { m_active = active; }
    /// 1 for the turret in use.
    int getEquipped() const { return m_equipped; }
    void setEquipped(int equipped) { m_equipped = equipped; }
    /// Multiplier of the damage and speed skills for this turret.
    int getAbilityFactor() const { return m_abilityFactor; }
    void setAbilityFactor(int abilityFactor) { m_abilityFactor = abilityFactor; }
    /// Price.
    std::int64_t getCoins() const { return m_coins; }
    void setCoins(std::int64_t coins) { m_coins = coins; }

    /// The turret's picture folder as a format with one "%s" left for the file name:
    /// "turrets/turret_3/%s" for id 3.
    std::string getFilePath() const;

    bool operator==(const DBTurret&) const = default;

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
