/*
 * Carries one skill between the progress database and the game. The getters and setters touch one
 * field each and check nothing; `ProgressSchema` holds the ranges that stored values must keep. As
 * the object is a copy, a change reaches the file only through a save, and `DBManager::saveSkill`
 * stores no more than value, coins and level.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

/// Snapshot of one row of `tbl_skills`, a plain value. Setters store their argument unchanged.
class DBSkill {
public:
    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getDescription() const { return m_description; }
    void setDescription(std::string description) { m_description = std::move(description); }
    const std::string& getSpriteName() const { return m_spriteName; }
    void setSpriteName(std::string spriteName) { m_spriteName = std::move(spriteName); }
    // Value, limit and step may each be negative: the schema accepts -1000000 to 1000000 for all
    // three.
    std::int64_t getValue() const { return m_value; }
    void setValue(std::int64_t value) { m_value = value; }
    std::int64_t getLimitValue() const { return m_limitValue; }
    void setLimitValue(std::int64_t limitValue) { m_limitValue = limitValue; }
    std::int64_t getStepValue() const { return m_stepValue; }
    void setStepValue(std::int64_t stepValue) { m_stepValue = stepValue; }
    /// Price of the next upgrade.
    std::int64_t getCoins() const { return m_coins; }
    void setCoins(std::int64_t coins) { m_coins = coins; }
    /// Upgrades bought.
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int getLevelLimit() const { return m_levelLimit; }
    void setLevelLimit(int levelLimit) { m_levelLimit = levelLimit; }
    /// The skill this one hangs from in the tree; negative for a root.
    int getDependId() const { return m_dependId; }
    void setDependId(int dependId) { m_dependId = dependId; }
    int getDependLevel() const { return m_dependLevel; }
    void setDependLevel(int dependLevel) { m_dependLevel = dependLevel; }

    // Compares all twelve fields, so a difference in a text alone makes two snapshots unequal.
    bool operator==(const DBSkill&) const = default;

private:
    int m_id = 0;
    std::string m_name;
    std::string m_description;
    std::string m_spriteName;
    std::int64_t m_value = 0;
    std::int64_t m_limitValue = 0;
    std::int64_t m_stepValue = 0;
    std::int64_t m_coins = 0;
    int m_level = 0;
    int m_levelLimit = 0;
    // Zero is itself a skill id (`SkillWall`), so a fresh object does not count as a root until a
    // negative id is set.
    int m_dependId = 0;
    int m_dependLevel = 0;
};
