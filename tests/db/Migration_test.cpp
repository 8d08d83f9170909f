#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DatabaseTest.h"
#include "db/DBManager.h"
#include "db/ProgressSchema.h"
#include "shell/StartupError.h"

namespace {

// Each script leaves its mark by appending to the wall skill's name.
std::string tag(const std::string& mark)
{
    return "UPDATE tbl_skills SET ts_name = ts_name || '" + mark + "' WHERE ts_id = 0";
}

const std::string kWallName = "Stone Wall";
const int kLatest = ProgressSchema::currentVersion();

} // namespace

class MigrationTest : public DatabaseTest {
protected:
    std::string wallName() const { return queryText("select ts_name from tbl_skills where ts_id = 0"); }
};

struct StartCase {
    int version;
    const char* marks;  // the scripts that ran, in order
    int finalVersion;
    friend void PrintTo(const StartCase& c, std::ostream* out) { *out << "version " << c.version; }
};

class MigrationFromVersion : public MigrationTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MigrationFromVersion, RunsTheScriptsDueInOrder)
{
    const StartCase& c = GetParam();
    execute("update tbl_status set ts_version = " + std::to_string(c.version));
    useScripts(tag("1") + ";\n", tag("2") + ";\n", tag("3") + ";\n");
    DBManager::initialize();
    EXPECT_EQ(wallName(), kWallName + c.marks);
    EXPECT_EQ(version(), c.finalVersion);
}

INSTANTIATE_TEST_SUITE_P(DB, MigrationFromVersion,
                         ::testing::Values(StartCase{0, "123", kLatest}, StartCase{1, "23", kLatest},
                                           StartCase{2, "3", kLatest}, StartCase{3, "", kLatest}));

TEST_F(MigrationTest, ThePackagedScriptsBringVersionZeroToTheLatest)
{
    DBManager::initialize();
    EXPECT_EQ(version(), kLatest);
    EXPECT_EQ(queryInt("select count(*) from tbl_turrets"), 6);
    EXPECT_EQ(queryInt("select ts_limit_value from tbl_skills where ts_id = 7"), 300);
    EXPECT_EQ(queryInt("select tt_coins from tbl_turrets where tt_id = 3"), 10000);
    // A second start finds nothing to do.
    DBManager::initialize();
    EXPECT_EQ(version(), kLatest);
    EXPECT_EQ(queryInt("select count(*) from tbl_turrets"), 6);
}

// A player who started before the figures were tuned: a file the first three scripts
// brought up to date, then played. The tuning keeps the stage, the coins, every skill level
// and the turrets bought and equipped; the values follow from the levels under the new figures.
TEST_F(MigrationTest, AStartedGameKeepsItsProgressUnderTheTunedFigures)
{
    for (int n = 1; n <= 3; ++n) {
        std::ifstream in(std::string(STONEWATCH_RESOURCES_DIR) + "/db/update_" + std::to_string(n) + ".sql");
        execute(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    execute("update tbl_status set ts_version = 3, ts_level = 14, ts_coins = 2345");
    execute("update tbl_skills set ts_level = 3, ts_value = 50, ts_coins = 400 where ts_id = 1");
    execute("update tbl_skills set ts_level = 5, ts_value = 60, ts_coins = 1920 where ts_id = 2");
    execute("update tbl_skills set ts_level = 2, ts_value = 1000, ts_coins = 240 where ts_id = 0");
    execute("update tbl_turrets set tt_active = 1, tt_equipped = 0 where tt_id = 0");
    execute("update tbl_turrets set tt_active = 1, tt_equipped = 1 where tt_id = 2");
    const std::string levels = "select group_concat(ts_id || ':' || ts_level) from tbl_skills order by ts_id";
    const std::string before = queryText(levels);

    DBManager::initialize();

    EXPECT_EQ(version(), kLatest);
    EXPECT_EQ(queryInt("select ts_level from tbl_status"), 14);
    EXPECT_EQ(queryInt("select ts_coins from tbl_status"), 2345);
    EXPECT_EQ(queryText(levels), before);
    EXPECT_EQ(queryText("select group_concat(tt_id || ':' || tt_active || tt_equipped) from tbl_turrets order by tt_id"),
              "0:10,1:00,2:11,3:00,4:00,5:00");
    // Damage and wall keep their figures; speed keeps its five upgrades on the new scale.
    EXPECT_EQ(queryInt("select ts_value from tbl_skills where ts_id = 1"), 50);
    EXPECT_EQ(queryInt("select ts_coins from tbl_skills where ts_id = 1"), 400);
    EXPECT_EQ(queryInt("select ts_value from tbl_skills where ts_id = 0"), 1000);
    EXPECT_EQ(queryInt("select ts_value from tbl_skills where ts_id = 2"), 59);
    EXPECT_EQ(queryInt("select ts_limit_value from tbl_skills where ts_id = 2"), 99);
    EXPECT_EQ(queryInt("select ts_coins from tbl_skills where ts_id = 2"), 1920);
    // The new turret figures.
    EXPECT_EQ(queryInt("select tt_coins from tbl_turrets where tt_id = 1"), 1200);
    EXPECT_EQ(queryInt("select tt_delay from tbl_turrets where tt_id = 5"), 10);
}

// A file of the version before the records: its progress stays, and the records start empty.
TEST_F(MigrationTest, ThePlayedFileGainsAnEmptyRecordsTableAndKeepsItsProgress)
{
    for (int n = 1; n <= 4; ++n) {
        std::ifstream in(std::string(STONEWATCH_RESOURCES_DIR) + "/db/update_" + std::to_string(n) + ".sql");
        execute(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    execute("update tbl_status set ts_version = 4, ts_level = 9, ts_coins = 777");
    execute("update tbl_skills set ts_level = 2, ts_value = 40, ts_coins = 200 where ts_id = 1");
    DBManager::initialize();
    EXPECT_EQ(version(), kLatest);
    EXPECT_EQ(queryInt("select ts_level from tbl_status"), 9);
    EXPECT_EQ(queryInt("select ts_coins from tbl_status"), 777);
    EXPECT_EQ(queryInt("select ts_value from tbl_skills where ts_id = 1"), 40);
    EXPECT_EQ(queryInt("select count(*) from tbl_records"), 0);
}

// The migrations and the check after them are one transaction: a start that stops leaves the
// file exactly as it was, and the next start runs every script due again.
TEST_F(MigrationTest, AFailingStatementStopsTheStartAndUndoesEveryScript)
{
    useScripts(tag("1") + ";\n", tag("2") + ";\nINSERT INTO tbl_nowhere VALUES (1);\n", tag("3") + ";\n");
    try {
        DBManager::initialize();
        FAIL() << "a failed migration was accepted";
    } catch (const StartupError& error) {
        EXPECT_EQ(error.exitCode(), ExitStatus::kDamagedProgress);
        EXPECT_NE(std::string(error.what()).find("tbl_nowhere"), std::string::npos) << error.what();
    }
    EXPECT_EQ(wallName(), kWallName);
    EXPECT_EQ(version(), 0);

    useScripts(tag("1") + ";\n", tag("2") + ";\n", tag("3") + ";\n");
    DBManager::initialize();
    EXPECT_EQ(wallName(), kWallName + "123");
    EXPECT_EQ(version(), kLatest);
}

TEST_F(MigrationTest, AMissingScriptIsADamagedInstallationAndChangesNothing)
{
    useScripts(tag("1") + ";", tag("2") + ";", tag("3") + ";");
    std::filesystem::remove(folder() / "resources" / "db" / "update_2.sql");
    try {
        DBManager::initialize();
        FAIL() << "a missing migration was accepted";
    } catch (const StartupError& error) {
        EXPECT_EQ(error.exitCode(), ExitStatus::kBadInput);
        EXPECT_NE(std::string(error.what()).find("update_2.sql"), std::string::npos) << error.what();
    }
    EXPECT_EQ(wallName(), kWallName);
    EXPECT_EQ(version(), 0);
}

TEST_F(MigrationTest, TheVersionSaveOverwritesWhatAScriptWroteToTheStatus)
{
    execute("update tbl_status set ts_level = 4, ts_coins = 250");
    useScripts("UPDATE tbl_status SET ts_level = 50, ts_coins = 999;", "", "");
    DBManager::initialize();
    EXPECT_EQ(version(), kLatest);
    EXPECT_EQ(queryInt("select ts_level from tbl_status"), 4);
    EXPECT_EQ(queryInt("select ts_coins from tbl_status"), 250);
}

struct SplitCase {
    const char* name;
    std::string script;
    const char* marks;
    int finalVersion;
    friend void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }
};

class MigrationSplit : public MigrationTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(MigrationSplit, RunsEveryPieceBeforeTheLastSemicolon)
{
    const SplitCase& c = GetParam();
    useScripts(c.script, "", "");
    if (c.finalVersion == 0) EXPECT_THROW(DBManager::initialize(), StartupError);
    else DBManager::initialize();
    EXPECT_EQ(wallName(), kWallName + c.marks);
    EXPECT_EQ(version(), c.finalVersion);
}

INSTANTIATE_TEST_SUITE_P(
    DB, MigrationSplit,
    ::testing::Values(
        SplitCase{"ClosedAtTheEnd", tag("a") + ";" + tag("b") + ";", "ab", kLatest},
        SplitCase{"ClosedThenLineBreak", "\n  " + tag("a") + ";\n" + tag("b") + ";\n", "ab", kLatest},
        SplitCase{"LastStatementUnclosed", tag("a") + ";\n" + tag("b"), "a", kLatest},
        SplitCase{"NoSemicolonRunsNothing", tag("a"), "", kLatest},
        SplitCase{"EmptyScript", "", "", kLatest},
        SplitCase{"EmptyPieceIsHarmless", tag("a") + ";;" + tag("b") + ";", "ab", kLatest},
        SplitCase{"SemicolonInAQuoteCutsTheStatement",
                  "UPDATE tbl_skills SET ts_name = 'x;y' WHERE ts_id = 0;", "", 0},
        SplitCase{"SemicolonInACommentCutsTheStatement", "-- one; two\n" + tag("a") + ";", "", 0}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// A process killed inside a migration: either after the script's statements, or while its
// version is being raised. The kill is a function only the child has: called by the script's
// last statement, or by a trigger on the version update. The transaction is still open when
// the process dies; the hot journal rolls it back at the next open.
namespace {

void killProcess(sqlite3_context*, int, sqlite3_value**)
{
    _exit(9);
}

int addKillFunction(sqlite3* db, char**, const sqlite3_api_routines*)
{
    return sqlite3_create_function(db, "kill_process", 0, SQLITE_UTF8, nullptr, killProcess,
                                   nullptr, nullptr);
}

// The script of migration n: a turret row and a mark, then optionally the kill.
std::string effect(int n, bool killed)
{
    std::string script = "INSERT INTO tbl_turrets SELECT " + std::to_string(10 + n)
                         + ", tt_name, tt_description, tt_count_frames, tt_anchor_point, tt_delay,"
                           " tt_turret_width, tt_turret_height, tt_bullet_width, tt_bullet_height,"
                           " 0, 0, tt_ability_factor, tt_coins FROM tbl_turrets WHERE tt_id = 0;\n"
                         + tag(std::to_string(n)) + ";\n";
    if (killed) script += "SELECT kill_process();\n";
    return script;
}

} // namespace

struct KillCase {
    int script;          // the migration the process dies in
    bool atVersionSave;  // dies raising the version rather than at the script's end
    friend void PrintTo(const KillCase& c, std::ostream* out)
    {
        *out << "script " << c.script << (c.atVersionSave ? " at its version" : " at its end");
    }
};

class MigrationKilled : public MigrationTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(MigrationKilled, TheFileIsAsBeforeAndTheNextStartRunsEachScriptOnce)
{
    const KillCase& c = GetParam();
    const bool inScript = !c.atVersionSave;
    useScripts(effect(1, inScript && c.script == 1), effect(2, inScript && c.script == 2),
               effect(3, inScript && c.script == 3));
    if (c.atVersionSave) {
        execute("CREATE TRIGGER kill_at_version BEFORE UPDATE ON tbl_status WHEN NEW.ts_version = "
                + std::to_string(c.script) + " BEGIN SELECT kill_process(); END");
    }

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(addKillFunction));
        try {
            DBManager::initialize();
        } catch (...) {
        }
        _exit(1);  // the kill never came
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);

    // Nothing of any script counts, not even of those that had finished.
    EXPECT_EQ(version(), 0);
    EXPECT_EQ(queryInt("select count(*) from tbl_turrets where tt_id > 10"), 0);
    EXPECT_EQ(wallName(), kWallName);

    // The next start runs each remaining script once.
    if (c.atVersionSave) execute("DROP TRIGGER kill_at_version");
    useScripts(effect(1, false), effect(2, false), effect(3, false));
    DBManager::initialize();
    EXPECT_EQ(version(), kLatest);
    EXPECT_EQ(queryInt("select count(*) from tbl_turrets where tt_id > 10"), 3);
    EXPECT_EQ(wallName(), kWallName + "123");
}

INSTANTIATE_TEST_SUITE_P(DB, MigrationKilled,
                         ::testing::Values(KillCase{1, false}, KillCase{2, false},
                                           KillCase{3, false}, KillCase{1, true},
                                           KillCase{2, true}, KillCase{3, true}));
