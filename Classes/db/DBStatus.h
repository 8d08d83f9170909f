#pragma once

#include <cstdint>

/// Snapshot of the single row of `tbl_status`, a plain value: schema version, next stage and
/// coin balance.
class DBStatus {
public:
    int getVersion() const { return m_version; }
    void setVersion(int version) { m_version = version; }
    std::int64_t getLevel() const { return m_level; }
    void setLevel(std::int64_t level) { m_level = level; }
    std::int64_t getCoins() const { return m_coins; }
    void setCoins(std::int64_t coins) { m_coins = coins; }

    bool operator==(const DBStatus&) const = default;

private:
    int m_version = 0;
    std::int64_t m_level = 0;
    std::int64_t m_coins = 0;
};
