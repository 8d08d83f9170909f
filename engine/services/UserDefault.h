#pragma once

#include <map>
#include <string>

namespace engine {

/// Persistent key-value store of booleans and strings. Values are kept in memory and
/// written to one file by `flush()`, atomically (temporary file, then rename).
class UserDefault {
public:
    static UserDefault& instance();

    /// Chooses the backing file and loads it; a missing file is an empty store.
    /// A damaged file is reported once on standard error and read as empty, but is not
    /// overwritten until the next flush.
    void setFilePath(const std::string& path);
    const std::string& filePath() const { return m_path; }
    /// True when the last `setFilePath` found the file damaged (and read it as empty).
    bool loadedDamaged() const { return m_damaged; }

    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    void setBoolForKey(const std::string& key, bool value);
    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    /// Writes the store to its file; false when the write failed (the old file is kept).
    bool flush();
    /// Forgets every value in memory (tests).
    void clear();

private:
    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_damaged = false;
};

} // namespace engine
