#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// A folder of the page's file system that is kept in the browser's storage: the page loads
/// it before the game starts, and `keepChanges()` writes it back whenever a file in it changed.
/// It must outlive the browser's writes, which answer it later.
class KeptFolder {
public:
    /// When the page could not load the folder, nothing is ever written back (that would
    /// replace the kept progress with a fresh one) and the failure is reported as a failed save.
    explicit KeptFolder(std::filesystem::path folder);

    /// Writes the folder to the browser's storage when a file changed since the last write;
    /// cheap when nothing changed, so it can run after every frame. One write at a time: a
    /// change during a write is written after it.
    void keepChanges();
    /// The browser finished a write: "" or what went wrong.
    void written(const std::string& problem);

private:
    /// A hash of each file's name, size and time of change in milliseconds (the C library's
    /// times have only seconds, too coarse for saves a moment apart).
    int stamp() const;

    std::filesystem::path m_folder;
    std::optional<int> m_kept;
    bool m_writing = false;
    bool m_unreadable = false;
};
