/*
 * Checks where the data folder is placed, how it is made ready and how the packaged database gets
 * into it. The calls that can fail return a string, empty on success and otherwise a message
 * naming the path, so the tests compare with "" or search the text. The tests that write files
 * work in a TempFolder and call prepare() before installDatabase().
 */
#include "DataFolder.h"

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
    // An empty or relative XDG_DATA_HOME counts as unset, so rows two to four all fall back to
    // HOME. With neither variable the path is empty.
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/stonewatch"},
        {nullptr, "/home/ann", "/home/ann/.local/share/stonewatch"},
        {"", "/home/ann", "/home/ann/.local/share/stonewatch"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/stonewatch"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::defaultPath().string(), c.expected);
    }
}

TEST(DataFolder, FirstStartCopiesThePackagedDatabaseAndLaterStartsKeepProgress)
{
    TempFolder temp;
    TempFolder::write(temp.file("packaged.db"), "packaged progress");
    // Neither "new" nor the folder below it exists yet, so prepare() has to create both levels.
    const DataFolder data(temp.path() / "new" / "stonewatch");
    ASSERT_EQ(data.prepare(), "");
    ASSERT_EQ(data.installDatabase(temp.path() / "packaged.db"), "");
    EXPECT_EQ(TempFolder::read(data.databasePath().string()), "packaged progress");

    // Different text from the packaged file, so a second copy over it would show in the read
    // below.
    TempFolder::write(data.databasePath().string(), "the player's progress");
    ASSERT_EQ(data.installDatabase(temp.path() / "packaged.db"), "");
    EXPECT_EQ(TempFolder::read(data.databasePath().string()), "the player's progress");
    // Nothing but the database: no temporary copy or probe left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1);
}

TEST(DataFolder, ProblemsNameTheFolderOrFileAndLeaveNothingHalfWritten)
{
    TempFolder temp;
    TempFolder::write(temp.file("a-file"), "not a folder");
    EXPECT_NE(DataFolder(temp.path() / "a-file").prepare().find("a-file"), std::string::npos);
    EXPECT_NE(DataFolder(temp.path() / "a-file" / "below").prepare().find("below"), std::string::npos);

    const DataFolder data(temp.path() / "data");
    ASSERT_EQ(data.prepare(), "");
    const std::string missing = data.installDatabase(temp.path() / "absent.db");
    EXPECT_NE(missing.find("absent.db"), std::string::npos) << missing;
    EXPECT_FALSE(std::filesystem::exists(data.databasePath()));
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

TEST(DataFolder, ReadOnlyFolderIsRefused)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder temp;
    const DataFolder data(temp.path() / "data");
    ASSERT_EQ(data.prepare(), "");
    // The folder can still be listed and entered but takes no new entries, so its mere existence
    // must not satisfy prepare().
    std::filesystem::permissions(data.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string readOnly = data.prepare();
    EXPECT_NE(readOnly.find(data.path().string()), std::string::npos) << readOnly;
    std::filesystem::permissions(data.path(), std::filesystem::perms::owner_all);
}

} // namespace
