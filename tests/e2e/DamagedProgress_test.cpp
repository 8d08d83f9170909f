// Progress files that are damaged, absurd or newer than the program, started by the real
// program: each stops with its own status and one line naming the file and the fault, and the
// file and the preferences stay byte for byte as they were.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ProgramRun.h"
#include "engine/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The path comes from a macro set by the build, so the tests start the built program itself and
// not a copy found on the search path.
const std::string kProgram = STONEWATCH_PROGRAM;
const std::vector<std::string> kQuiet{"SDL_AUDIODRIVER=dummy"};

// Opened without SQLITE_OPEN_CREATE, so a missing file fails here instead of becoming a new empty
// database. The ASSERT returns only from this helper; the calling test goes on with the failure
// recorded.
void execute(const fs::path& database, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    // On success `error` is still null, which sqlite3_free accepts, so no branch is needed.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Counts line ends, so a last line without its newline is not counted: a message must be
// terminated to give 1.
int lines(const std::string& text)
{
    return int(std::count(text.begin(), text.end(), '\n'));
}

// Two frames are enough to get through loading, and they end a healthy run by themselves. The
// arguments in `more` go after the common ones.
ProgramResult start(const fs::path& data, const std::vector<std::string>& more = {})
{
    std::vector<std::string> arguments{"--headless", "--frames", "2", "--data-dir", data.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runProgram(kProgram, arguments, kQuiet);
}

// `name` is both the trace label and the case's folder name, so it must be unique in the table and
// valid as a path component. `says` is a part of the expected message, not the whole of it.
struct DamageCase {
    const char* name;
    const char* sql;  // run on a good file of the current version; empty: the file is not SQLite
    const char* says;
    int status = 3;
};

// Each statement breaks one rule and keeps the others, so that the expected message is the one
// reported: the two equipped turrets are also marked as bought, or the purchase rule could fail
// instead. 4294967396 is 2^32 + 100, which cut to 32 bits would pass as a harmless 100. The newer
// version is counted from the stored one, so the case holds when the version rises.
const DamageCase kCases[] = {
    {"not a database", "", "not a usable progress database"},
    {"skills table missing", "drop table tbl_skills", "the table tbl_skills is missing"},
    {"turrets table missing", "drop table tbl_turrets", "the table tbl_turrets is missing"},
    {"a column missing", "alter table tbl_skills drop column ts_value", "the column tbl_skills.ts_value is missing"},
    {"no turret equipped", "update tbl_turrets set tt_equipped = 0", "exactly one turret equipped"},
    {"two turrets equipped", "update tbl_turrets set tt_equipped = 1, tt_active = 1 where tt_id < 2",
     "exactly one turret equipped"},
    {"the equipped turret not bought", "update tbl_turrets set tt_active = 0 where tt_equipped = 1", "not bought"},
    {"text for coins", "update tbl_status set ts_coins = 'many'", "tbl_status.ts_coins holds 'many'"},
    {"bytes for a name", "update tbl_skills set ts_name = x'00ff' where ts_id = 3", "tbl_skills.ts_name holds X'00FF', not a text"},
    {"negative coins", "update tbl_status set ts_coins = -5", "tbl_status.ts_coins holds -5"},
    {"coins beyond 32 bits", "update tbl_status set ts_coins = 4294967396", "holds 4294967396"},
    {"stage 0", "update tbl_status set ts_level = 0", "tbl_status.ts_level holds 0"},
    {"negative stage", "update tbl_status set ts_level = -3", "tbl_status.ts_level holds -3"},
    {"an absurd skill value", "update tbl_skills set ts_value = 9223372036854775807 where ts_id = 1",
     "tbl_skills.ts_value holds 9223372036854775807"},
    {"a skill missing", "delete from tbl_skills where ts_id = 12", "each of the 13 skills"},
    {"two status rows", "insert into tbl_status select * from tbl_status", "exactly one row"},
    {"a picture outside the resources", "update tbl_skills set ts_sprite_name = '../../../etc/passwd' where ts_id = 2",
     "leaves the resources folder"},
    {"version -1", "update tbl_status set ts_version = -1", "tbl_status.ts_version holds -1"},
    {"a newer version", "update tbl_status set ts_version = ts_version + 1", "made by a newer version of Stonewatch"},
};

} // namespace

TEST(DamagedProgress, EveryDamagedFileStopsWithStatus3AndLeavesTheFilesAsTheyWere)
{
    TempFolder temp;
    const fs::path good = temp.path() / "good";
    // A first run in an empty place makes the sound database and preferences that the cases copy.
    const ProgramResult first = start(good);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string preferences = TempFolder::read((good / "preferences.xml").string());
    ASSERT_FALSE(preferences.empty());

    for (const DamageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path data = temp.path() / c.name;
        fs::create_directories(data);
        const fs::path database = data / "stonewatch.db";
        // An empty statement selects the file that is not SQLite; the other cases damage a fresh
        // copy, so no damage carries over to the next case.
        if (*c.sql) {
            fs::copy_file(good / "stonewatch.db", database);
            execute(database, c.sql);
        } else {
            // The text lacks the header every SQLite file begins with, yet is long enough to hold
            // one, so it is refused for its content and not its length.
            TempFolder::write(database.string(), std::string(2048, '#') + " the player's file");
        }
        fs::copy_file(good / "preferences.xml", data / "preferences.xml");
        // Read after the damage is done, so the later comparison shows what the program changed
        // and not what the test did.
        const std::string before = TempFolder::read(database.string());

        const ProgramResult run = start(data);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(database.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(TempFolder::read(database.string()), before);
        EXPECT_EQ(TempFolder::read((data / "preferences.xml").string()), preferences);
        // SQLite keeps its rollback journal under this name while a write is under way; one left
        // here would mean that the refused file had been written to.
        EXPECT_FALSE(fs::exists(data / "stonewatch.db-journal"));
    }
}

// The cases above start with preferences in place and show they are not rewritten; here there are
// none, which shows that the refusal comes before they would be created.
TEST(DamagedProgress, ARefusedFileCreatesNoPreferences)
{
    TempFolder temp;
    const fs::path data = temp.path() / "data";
    fs::create_directories(data);
    TempFolder::write((data / "stonewatch.db").string(), "not a database");
    EXPECT_EQ(start(data).status, 3);
    EXPECT_FALSE(fs::exists(data / "preferences.xml"));
}

// The game's files with a damaged packaged database: a damaged installation, and nothing of it
// becomes the player's.
TEST(DamagedProgress, ADamagedPackagedDatabaseIsNeverInstalled)
{
    TempFolder temp;
    const fs::path resources = temp.path() / "resources";
    fs::create_directories(resources / "db");
    for (const auto& entry : fs::directory_iterator(STONEWATCH_RESOURCES_DIR)) {
        // Links are enough for what is only read. The db folder is left out because the drop below
        // would go through a link and damage the real resources.
        if (entry.path().filename() != "db") fs::create_symlink(entry.path(), resources / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(fs::path(STONEWATCH_RESOURCES_DIR) / "db"))
        fs::copy_file(entry.path(), resources / "db" / entry.path().filename());
    execute(resources / "db" / "stonewatch.db", "drop table tbl_turrets");

    // Not created here: is_empty at the end throws for a missing path, so the test also relies on
    // the program making the folder before it gives up.
    const fs::path data = temp.path() / "data";
    const ProgramResult run = start(data, {"--resources", resources.string()});
    // Status 2 tells a broken installation from a broken progress file, which gives 3.
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("damaged installation"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find((resources / "db" / "stonewatch.db").string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("tbl_turrets"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(data));
}
