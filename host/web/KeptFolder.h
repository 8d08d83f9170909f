#pragma once

#include <filesystem>
#include <map>
#include <string>

/// A folder of the page's file system that is kept in the browser's storage: the page loads
/// it before the game starts, and `keepChanges()` writes it back whenever a file in it changed.
/// It must outlive the browser's writes, which answer it later.
class KeptFolder {
public:
    explicit KeptFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    /// Writes the folder to the browser's storage when a file changed since the last write;
    /// cheap when nothing changed, so it can run after every frame. One write at a time: a
    /// change during a write is written after it.
    void keepChanges();
    /// The browser finished a write: "" or what went wrong.
    void written(const std::string& problem);

private:
    using Stamps = std::map<std::string, std::filesystem::file_time_type>;
    Stamps stamps() const;

    std::filesystem::path m_folder;
    Stamps m_kept;
    bool m_writing = false;
};
