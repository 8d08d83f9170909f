#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

/// A private copy of the packaged database in a temporary folder, named to the game through
/// the host's "getDBFile". Scripts come from the packaged Resources/ unless a test gives its
/// own. The test reads and changes the file through connections of its own, never the game's.
class DatabaseTest : public ::testing::Test {
public:
    static std::filesystem::path packagedDatabase();

protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& folder() const { return m_folder; }
    const std::filesystem::path& dbPath() const { return m_dbPath; }

    /// The game will read "db/update_1.sql".."db/update_3.sql" with these texts, and the
    /// later scripts empty.
    void useScripts(const std::string& first, const std::string& second, const std::string& third);
    /// Names another file as the database.
    void useDatabaseFile(const std::filesystem::path& path);

    void execute(const std::string& sql) const;
    int queryInt(const std::string& sql) const;
    std::string queryText(const std::string& sql) const;
    int version() const { return queryInt("select ts_version from tbl_status"); }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_dbPath;
};
