/*
 * Checks how DBManager::initialize refuses a database it cannot use, and that it can succeed
 * afterwards in the same process. The parameterised test has each case build a bad file, names it
 * to the game, and compares its bytes before and after the failed start. The remaining tests cover
 * a host that gives no path, a read-only file, and a good file after a bad one. The exit code
 * separates a missing host answer (kBadInput) from an unusable file (kDamagedProgress).
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "DatabaseTest.h"
#include "db/DBManager.h"
#include "engine/services/HostBridge.h"
#include "shell/StartupError.h"

namespace fs = std::filesystem;

namespace {

// A missing file gives nullopt and an empty one an empty string, so a start that creates the
// missing file is noticed.
std::optional<std::string> contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

// Declared early because the case's function takes the fixture, while the fixture needs the
// complete case type as its parameter.
class StartupBadFile;

struct BadFileCase {
    const char* name;
    std::function<void(StartupBadFile&, const fs::path&)> make;  // builds the bad file at the path
    friend void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }
};

// Makes these protected helpers public, because the functions that build the files are not members
// of the fixture.
class StartupBadFile : public DatabaseTest, public ::testing::WithParamInterface<BadFileCase> {
public:
    using DatabaseTest::dbPath;
    using DatabaseTest::execute;
};

TEST_P(StartupBadFile, StopsWithOneLineNamingTheFileAndLeavesItAlone)
{
    const fs::path bad = folder() / "bad.db";
    GetParam().make(*this, bad);
    useDatabaseFile(bad);
    // Read after the file is built and before the start, so any difference later comes from
    // initialize.
    const std::optional<std::string> before = contentOf(bad);

    try {
        DBManager::initialize();
        FAIL() << "a bad database was accepted";
    } catch (const StartupError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.exitCode(), ExitStatus::kDamagedProgress);
        EXPECT_NE(message.find(bad.string()), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    EXPECT_EQ(contentOf(bad), before);
    // SQLite puts its rollback journal beside the database under this name; one left behind would
    // mean a write had been begun and not finished.
    EXPECT_FALSE(fs::exists(bad.string() + "-journal"));
}

namespace {

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A copy of the packaged file changed by `sql` and moved to the bad path.
std::function<void(StartupBadFile&, const fs::path&)> packagedWith(const std::string& sql)
{
    // Holds sql by value, since the function runs long after packagedWith has returned. The change
    // is made to the test's private copy, so the packaged file stays as it is.
    return [sql](StartupBadFile& test, const fs::path& bad) {
        test.execute(sql);
        fs::copy_file(test.dbPath(), bad);
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    DB, StartupBadFile,
    ::testing::Values(
        BadFileCase{"Missing", [](StartupBadFile&, const fs::path&) {}},
        BadFileCase{"NotADatabase",
                    [](StartupBadFile&, const fs::path& bad) {
                        writeText(bad, std::string(4096, 'x') + "progress, but not SQLite");
                    }},
        BadFileCase{"Empty", [](StartupBadFile&, const fs::path& bad) { writeText(bad, ""); }},
        BadFileCase{"Folder", [](StartupBadFile&, const fs::path& bad) { fs::create_directory(bad); }},
        BadFileCase{"NoStatusTable", packagedWith("drop table tbl_status")},
        BadFileCase{"NoStatusRow", packagedWith("delete from tbl_status")},
        BadFileCase{"StatusWithoutCoins", packagedWith("alter table tbl_status drop column ts_coins")}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, StartupWithoutAPathFromTheHostStops)
{
    // Takes away the "getDBFile" answer that the fixture registered.
    engine::HostBridge::unregisterAll();
    try {
        DBManager::initialize();
        FAIL() << "started without a database";
    } catch (const StartupError& error) {
        EXPECT_EQ(error.exitCode(), ExitStatus::kBadInput);
        EXPECT_NE(std::string(error.what()).find("getDBFile"), std::string::npos);
    }
}

TEST_F(DatabaseTest, StartupWithAReadOnlyFileStops)
{
    // Permission bits do not hold root back, so the start would succeed and the test would prove
    // nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
    fs::permissions(dbPath(), fs::perms::owner_read);
    EXPECT_THROW(DBManager::initialize(), StartupError);
}

TEST_F(DatabaseTest, AGoodFileAfterABadOneWorks)
{
    // DBManager is used through static calls, so both starts share its state; the failed one must
    // not hinder the second.
    useDatabaseFile(folder() / "missing.db");
    EXPECT_THROW(DBManager::initialize(), StartupError);
    EXPECT_EQ(DBManager::fetchStatus(), std::nullopt);  // reported, not a crash

    useDatabaseFile(dbPath());
    DBManager::initialize();
    ASSERT_NE(DBManager::fetchStatus(), std::nullopt);
    EXPECT_EQ(DBManager::fetchStatus()->getLevel(), 1);
}
