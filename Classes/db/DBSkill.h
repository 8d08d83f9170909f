#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Object.h"

/// Snapshot of one row of `tbl_skills`. Setters store their argument unchanged.
class DBSkill : public engine::Object {
public:
    /// A record with every integer 0 and every text empty, autoreleased.
    static DBSkill* create() { return engine::createAutoreleased<DBSkill>(); }
    bool init() { return true; }

    virtual int getId() const { return m_id; }
    virtual void setId(int id) { m_id = id; }
    virtual std::string getName() const { return m_name; }
    virtual void setName(std::string name) { m_name = std::move(name); }
    virtual std::string getDescription() const { return m_description; }
    virtual void setDescription(std::string description) { m_description = std::move(description); }
    virtual std::string getSpriteName() const { return m_spriteName; }
    virtual void setSpriteName(std::string spriteName) { m_spriteName = std::move(spriteName); }
    virtual std::int64_t getValue() const { return m_value; }
    virtual void setValue(std::int64_t value) { m_value = value; }
    virtual std::int64_t getLimitValue() const { return m_limitValue; }
    virtual void setLimitValue(std::int64_t limitValue) { m_limitValue = limitValue; }
    virtual std::int64_t getStepValue() const { return m_stepValue; }
    virtual void setStepValue(std::int64_t stepValue) { m_stepValue = stepValue; }
    /// Price of the next upgrade.
    virtual std::int64_t getCoins() const { return m_coins; }
    virtual void setCoins(std::int64_t coins) { m_coins = coins; }
    /// Upgrades bought.
    virtual int getLevel() const { return m_level; }
    virtual void setLevel(int level) { m_level = level; }
    virtual int getLevelLimit() const { return m_levelLimit; }
    virtual void setLevelLimit(int levelLimit) { m_levelLimit = levelLimit; }
    /// The skill this one hangs from in the tree; negative for a root.
    virtual int getDependId() const { return m_dependId; }
    virtual void setDependId(int dependId) { m_dependId = dependId; }
    virtual int getDependLevel() const { return m_dependLevel; }
    virtual void setDependLevel(int dependLevel) { m_dependLevel = dependLevel; }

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
    int m_dependId = 0;
    int m_dependLevel = 0;
};
