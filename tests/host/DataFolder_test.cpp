/*
 * Checks the folder that keeps the player's data: its default place, its creation, the first copy
 * of the packaged database and the removal of stale temporary files. The tests work on real files
 * below a temporary folder. Problems come back as text, with an empty string for success, so most
 * checks look for a file or folder name in it. prepare() goes first, because the later calls need
 * the folder to exist.
 */
#include "DataFolder.h"

#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/ScopedEnv.h"
#include "engine/TempFolder.h"

namespace {

TEST(DataFolder, DefaultFollowsTheDataHomeThenHome)
{
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // An unset, empty or relative data home is passed over in favour of the home folder. With
    // neither variable to go by, the path is empty, not relative to the working folder.
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/stonewatch"},
        {nullptr, "/home/ann", "/home/ann/.local/share/stonewatch"},
        {"", "/home/ann", "/home/ann/.local/share/stonewatch"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/stonewatch"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both variables are set in every round; a HOME inherited from the environment would
        // decide the last case.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::defaultPath().string(), c.expected);
    }
}

// Accepts any copy, an empty string meaning no problem, so that the tests can use plain text in
// place of a database.
const DataFolder::DatabaseCheck kAnyFile = [](const std::filesystem::path&) { return std::string(); };

TEST(DataFolder, FirstStartCopiesThePackagedDatabaseAndLaterStartsKeepProgress)
{
    TempFolder temp;
    TempFolder::write(temp.file("packaged.db"), "packaged progress");
    // Neither "new" nor the folder below it exists yet, so prepare() has to create both levels.
    const DataFolder data(temp.path() / "new" / "stonewatch");
    ASSERT_EQ(data.prepare(), "");
    ASSERT_EQ(data.installDatabase(temp.path() / "packaged.db", kAnyFile), "");
    EXPECT_EQ(TempFolder::read(data.databasePath().string()), "packaged progress");

    // Stands for what an earlier session saved. The second installation must succeed without
    // copying over it.
    TempFolder::write(data.databasePath().string(), "the player's progress");
    ASSERT_EQ(data.installDatabase(temp.path() / "packaged.db", kAnyFile), "");
    EXPECT_EQ(TempFolder::read(data.databasePath().string()), "the player's progress");
    // Nothing but the database: no temporary copy or probe left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1);
}

TEST(DataFolder, ProblemsNameTheFolderOrFileAndLeaveNothingHalfWritten)
{
    TempFolder temp;
    // A plain file stands where a folder is needed, first as the data folder itself and then as
    // its parent.
    TempFolder::write(temp.file("a-file"), "not a folder");
    EXPECT_NE(DataFolder(temp.path() / "a-file").prepare().find("a-file"), std::string::npos);
    EXPECT_NE(DataFolder(temp.path() / "a-file" / "below").prepare().find("below"), std::string::npos);

    const DataFolder data(temp.path() / "data");
    ASSERT_EQ(data.prepare(), "");
    const std::string missing = data.installDatabase(temp.path() / "absent.db", kAnyFile);
    EXPECT_NE(missing.find("absent.db"), std::string::npos) << missing;
    EXPECT_FALSE(std::filesystem::exists(data.databasePath()));
    // Also rules out a temporary copy under another name, which the check before it would miss.
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

TEST(DataFolder, ADamagedPackagedDatabaseIsNeverInstalled)
{
    TempFolder temp;
    TempFolder::write(temp.file("packaged.db"), "garbage");
    const DataFolder data(temp.path() / "data");
    ASSERT_EQ(data.prepare(), "");
    std::string checked;
    const std::string problem = data.installDatabase(temp.path() / "packaged.db", [&](const std::filesystem::path& copy) {
        // Read inside the callback, because a refused copy is gone by the time installDatabase()
        // returns.
        checked = TempFolder::read(copy.string());
        return std::string("not a database");
    });
    EXPECT_EQ(checked, "garbage");  // the check sees the copy, not the package
    EXPECT_NE(problem.find("damaged installation"), std::string::npos) << problem;
    EXPECT_NE(problem.find("packaged.db: not a database"), std::string::npos) << problem;
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

// What a kill in the middle of an atomic write leaves goes at the next start; anything else,
// and a temporary file young enough to be another instance's, stays.
TEST(DataFolder, LeftoversOfInterruptedWritesAreRemoved)
{
    TempFolder temp;
    const DataFolder data(temp.path() / "data");
    ASSERT_EQ(data.prepare(), "");
    // An hour back is old enough for a temporary file to count as abandoned.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const std::string leftovers[] = {"preferences.xml.tmpAb12Cd", "stonewatch.db.new-Xy34Zw",
                                     "stonewatch.db.new-Xy34Zw-journal", ".write-test-Qq00Rr"};
    // "young1" has the six characters of a real leftover and is spared only for its age. "TooLong"
    // has seven, so its name alone must save it.
    const std::string kept[] = {"stonewatch.db", "preferences.xml", "notes.txt", "stonewatch.db.new-young1",
                                "preferences.xml.tmpTooLong"};
    for (const std::string& name : leftovers) TempFolder::write((data.path() / name).string(), "x");
    for (const std::string& name : kept) TempFolder::write((data.path() / name).string(), "x");
    // Has to follow the writing, which sets the time to now.
    for (const std::string& name : leftovers) std::filesystem::last_write_time(data.path() / name, old);
    // Made old as well, so that these two stay because of their names and not their age.
    for (const char* name : {"notes.txt", "preferences.xml.tmpTooLong"})
        std::filesystem::last_write_time(data.path() / name, old);

    data.removeLeftovers();
    for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(data.path() / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(data.path() / name)) << name;
}

TEST(DataFolder, ReadOnlyFolderIsRefused)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder temp;
    const DataFolder data(temp.path() / "data");
    ASSERT_EQ(data.prepare(), "");
    // The folder can still be entered and listed, so prepare() must notice the missing write
    // permission and not be content that the folder exists.
    std::filesystem::permissions(data.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string readOnly = data.prepare();
    EXPECT_NE(readOnly.find(data.path().string()), std::string::npos) << readOnly;
    // Given back before the temporary folder is cleared, since entries of a folder can only be
    // deleted with write permission on it.
    std::filesystem::permissions(data.path(), std::filesystem::perms::owner_all);
}

} // namespace
