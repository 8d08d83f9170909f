#pragma once

#include <future>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// Persistent key-value store of booleans and strings. Values are kept in memory and
/// written to one file by `flush()` or `flushInBackground()`, atomically (temporary file,
/// then rename), one write after another in the order they were asked for.
class UserDefault {
public:
    static UserDefault& instance();
    UserDefault() = default;
    /// Waits for a write still running.
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    /// Chooses the backing file (after a write still running to the last one) and loads it; a missing file is an empty store.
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
    /// Writes the values as they are now on a worker thread, for a frame that must not wait
    /// for the disk; `finishedWrite()` or `finishWrites()` tell how it went.
    void flushInBackground();
    /// Whether the last background write succeeded, once it has ended and once only; nothing
    /// while it runs, or when no background write is unreported.
    std::optional<bool> finishedWrite();
    /// Waits for a background write still running; how it went, or nothing if none was due.
    std::optional<bool> finishWrites();
    /// Forgets every value in memory (tests).
    void clear();

private:
    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_damaged = false;
    std::future<bool> m_writing; // the background write, until its outcome is taken
};

} // namespace engine
