#pragma once

#include <cstdint>

#include "engine/core/Object.h"

/// Snapshot of the single row of `tbl_status`: schema version, next stage and coin balance.
class DBStatus : public engine::Object {
public:
    /// A record with every field 0, autoreleased.
    static DBStatus* create() { return engine::createAutoreleased<DBStatus>(); }
    bool init() { return true; }

    virtual int getVersion() const { return m_version; }
    virtual void setVersion(int version) { m_version = version; }
    virtual std::int64_t getLevel() const { return m_level; }
    virtual void setLevel(std::int64_t level) { m_level = level; }
    virtual std::int64_t getCoins() const { return m_coins; }
    virtual void setCoins(std::int64_t coins) { m_coins = coins; }

private:
    int m_version = 0;
    std::int64_t m_level = 0;
    std::int64_t m_coins = 0;
};
