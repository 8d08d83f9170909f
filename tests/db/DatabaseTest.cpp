/*
 * Gives each database test a temporary folder with its own copy of the packaged database, and
 * points the code under test at that copy. SetUp copies the file, then registers its path with the
 * host bridge and sets the resource root; TearDown undoes the registration and deletes the folder.
 * Tests look into the file through execute(), queryInt() and queryText(), which open a connection
 * of their own for each call and so see only what has been committed.
 */
#include "DatabaseTest.h"

#include <cstdlib>
#include <fstream>

#include <sqlite3.h>

#include "db/ProgressSchema.h"
#include "engine/core/Object.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HostBridge.h"
#include "shell/SaveState.h"

namespace fs = std::filesystem;

namespace {

// Runs one statement and hands its first column of its first row to `read`.
template <typename Read>
void runQuery(const fs::path& path, const std::string& sql, Read read)
{
    sqlite3* db = nullptr;
    // Without the create flag a wrong path fails here instead of quietly making an empty database.
    // A failed ASSERT leaves only this helper, so the caller goes on with its default value.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(db);
    const int result = sqlite3_step(statement);
    EXPECT_TRUE(result == SQLITE_ROW || result == SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db);
    // A query without rows is no failure: `read` is not called and the caller's default stands.
    if (result == SQLITE_ROW) read(statement);
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace

void DatabaseTest::SetUp()
{
    // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards holds
    // the folder's real name.
    std::string pattern = (fs::temp_directory_path() / "stonewatch-db-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    m_dbPath = m_folder / "progress.db";
    fs::copy_file(packagedDatabase(), m_dbPath);
    useDatabaseFile(m_dbPath);
    engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
    // This state is shared by the whole process, so a failure left by an earlier test must not
    // show in this one.
    SaveState::reset();
}

void DatabaseTest::TearDown()
{
    engine::AutoreleasePool::drain();
    engine::HostBridge::unregisterAll();
    SaveState::reset();
    std::error_code ignored;
    // With an error code remove_all does not throw, so a folder that cannot be deleted does not
    // fail the test.
    fs::remove_all(m_folder, ignored);
}

fs::path DatabaseTest::packagedDatabase()
{
    return fs::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db";
}

// Call this after SetUp, which creates the folder and would set the resource root back to the
// packaged one.
void DatabaseTest::useScripts(const std::string& first, const std::string& second,
                              const std::string& third)
{
    const fs::path root = m_folder / "resources";
    fs::create_directories(root / "db");
    const std::string texts[] = {first, second, third};
    for (int n = 1; n <= 3; ++n) {
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk before anything reads it.
        std::ofstream(root / "db" / ("update_" + std::to_string(n) + ".sql")) << texts[n - 1];
    }
    // Later migrations are the packaged ones.
    for (std::size_t n = 3; n < ProgressSchema::migrations().size(); ++n) {
        const char* script = ProgressSchema::migrations()[n];
        fs::copy_file(fs::path(STONEWATCH_RESOURCES_DIR) / "db" / script, root / "db" / script,
                      fs::copy_options::overwrite_existing);
    }
    engine::FileUtils::setResourceRoot(root.string());
}

void DatabaseTest::useDatabaseFile(const fs::path& path)
{
    // The lambda holds its own copy of the path, because it is called long after this function's
    // argument is gone.
    engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile",
                                       "()Ljava/lang/String;",
                                       [path] { return engine::HostValue(path.string()); });
}

void DatabaseTest::execute(const std::string& sql) const
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
    // The message belongs to SQLite and is freed its way; on success it is null, which
    // sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
}

int DatabaseTest::queryInt(const std::string& sql) const
{
    // Stays -1 when no row comes back, whereas an SQL null reads as 0.
    int value = -1;
    runQuery(m_dbPath, sql, [&](sqlite3_stmt* row) { value = sqlite3_column_int(row, 0); });
    return value;
}

std::string DatabaseTest::queryText(const std::string& sql) const
{
    std::string text;
    runQuery(m_dbPath, sql, [&](sqlite3_stmt* row) {
        // An SQL null gives a null pointer and leaves the text empty. The characters are copied
        // here because they are gone once the statement is finalized.
        if (const unsigned char* value = sqlite3_column_text(row, 0)) {
            text = reinterpret_cast<const char*>(value);
        }
    });
    return text;
}
