#pragma once

#include <filesystem>
#include <functional>
#include <string>

/// The folder that keeps the player's progress: the database and the preferences.
class DataFolder {
public:
    /// On Linux $XDG_DATA_HOME/stonewatch, else ~/.local/share/stonewatch, empty when neither
    /// variable gives an absolute folder; elsewhere the system's folder for the program's files.
    static std::filesystem::path defaultPath();

    explicit DataFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    /// Creates the folder when needed and checks that a file can be written in it;
    /// "" or one line naming the folder and the problem.
    std::string prepare() const;
    /// Answers "" for a usable database file, else the problem.
    using DatabaseCheck = std::function<std::string(const std::filesystem::path&)>;

    /// On first start, copies the packaged database in: written to a temporary name, checked
    /// there with `check`, then linked under its own name, so a crash never leaves half a file,
    /// a damaged package never becomes the player's file, and an existing database is never
    /// replaced. "" or one line naming the file and the problem.
    std::string installDatabase(const std::filesystem::path& packaged, const DatabaseCheck& check) const;
    /// Removes what interrupted atomic writes left (temporary copies of the database and the
    /// preferences, write tests) once it is older than a run's own writes can be.
    void removeLeftovers() const;

    std::filesystem::path databasePath() const { return m_folder / "stonewatch.db"; }
    std::filesystem::path preferencesPath() const { return m_folder / "preferences.xml"; }
    const std::filesystem::path& path() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};
