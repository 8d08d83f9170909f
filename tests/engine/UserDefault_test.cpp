/*
 * Checks the preference store against real files: round trips, damaged contents, failed writes and
 * writes in the background. What reached the disk is proved by loading the same path into a second
 * store, since the first would answer from memory. Load and write problems are reported on stderr,
 * so the tests capture it around the calls concerned. A file size limit makes writes fail and a
 * held disk makes them lag.
 */
#include "engine/services/UserDefault.h"

#include <algorithm>
#include <csignal>
#include <string>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "support/HeldDisk.h"
#include "tests/engine/TempFolder.h"

using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    const std::string path = folder.file("preferences");
};

/// Caps the size of any file this process writes, for the span of one test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of killing us
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the old handler returns. In the other order a write on
        // another thread could meet the limit with the default action in place, which ends the
        // process.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int);
};

} // namespace

TEST_F(UserDefaultTest, ValuesSurviveAFlushAndReload)
{
    // The count 16 covers the literal exactly, and the NUL appended after it makes 17 bytes. The
    // value mixes the separator, the escape character, line breaks, a control byte and a trailing
    // blank, each of which a line-based format could lose.
    const std::string awkward = std::string("a=b\\c\nd\r\te\x01 end ", 16) + std::string(1, '\0');
    {
        // This store is destroyed at the end of the block, so the one below can only know what the
        // file holds.
        UserDefault store;
        store.setFilePath(path);
        store.setBoolForKey("sound", false);
        store.setBoolForKey("first.play", true);
        store.setStringForKey("odd=key\n", awkward);
        store.setStringForKey("", "empty key");
        ASSERT_TRUE(store.flush());
    }
    UserDefault store;
    testing::internal::CaptureStderr();
    store.setFilePath(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The fallback is the opposite of the stored value, so a lost key cannot pass unnoticed.
    EXPECT_FALSE(store.getBoolForKey("sound", true));
    EXPECT_TRUE(store.getBoolForKey("first.play"));
    EXPECT_EQ(store.getStringForKey("odd=key\n"), awkward);
    EXPECT_EQ(store.getStringForKey(""), "empty key");
}

TEST_F(UserDefaultTest, BooleansReadAsTextAndUnknownKeysAsTheFallback)
{
    UserDefault store;
    store.setFilePath(path); // missing: an empty store
    EXPECT_EQ(store.getStringForKey("sound"), "");
    EXPECT_EQ(store.getStringForKey("sound", "none"), "none");
    EXPECT_TRUE(store.getBoolForKey("sound", true));
    store.setBoolForKey("sound", true);
    store.setBoolForKey("first.play", false);
    EXPECT_EQ(store.getStringForKey("sound"), "true");
    EXPECT_EQ(store.getStringForKey("first.play"), "false");
    store.setStringForKey("name", "not a boolean");
    // Text that is no boolean yields the caller's fallback; asking with both values shows that
    // neither is built in.
    EXPECT_TRUE(store.getBoolForKey("name", true));
    EXPECT_FALSE(store.getBoolForKey("name", false));
    store.clear();
    EXPECT_EQ(store.getStringForKey("sound"), "");
}

TEST_F(UserDefaultTest, DamagedFileReadsEmptyIsReportedAndKeptUntilAFlush)
{
    const std::string header = "stonewatch-preferences 1\n";
    // The first two lack the header. The others start with a valid one, so that only the entry
    // after it can be the reason for refusal.
    const std::string damaged[] = {
        "",
        "<?xml version=\"1.0\"?><root/>\n",
        header + "sound=true",          // cut off
        header + "sound\n",             // no '='
        header + "sound=tr=ue\n",       // unescaped '='
        header + "sound=\\q\n",         // unknown escape
        header + "sound=\\x4\n",        // short hex escape
        header + "sound=true\\\n",      // escape at the end
    };
    for (const std::string& content : damaged) {
        TempFolder::write(path, content);
        UserDefault store;
        testing::internal::CaptureStderr();
        store.setFilePath(path);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(path), std::string::npos) << content;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // Nothing is salvaged: even the cut off "sound=true" reads as unknown, although its value
        // looks whole.
        EXPECT_EQ(store.getStringForKey("sound"), "") << content;
        EXPECT_EQ(TempFolder::read(path), content) << "loading must not rewrite the file";

        // The flush may now replace the damaged file, and the result must load again.
        store.setBoolForKey("sound", true);
        ASSERT_TRUE(store.flush());
        UserDefault reloaded;
        reloaded.setFilePath(path);
        EXPECT_TRUE(reloaded.getBoolForKey("sound"));
    }
}

TEST_F(UserDefaultTest, FailedFlushKeepsTheOldFile)
{
    UserDefault store;
    store.setFilePath(path);
    store.setBoolForKey("sound", true);
    ASSERT_TRUE(store.flush());
    const std::string before = TempFolder::read(path);

    // Far more than the 16 bytes of room the limit below leaves beyond the old file, so the write
    // has to fail partway.
    store.setStringForKey("long", std::string(4096, 'x'));
    testing::internal::CaptureStderr();
    {
        // Works even as root, unlike a read-only folder.
        const FileSizeLimit limit(before.size() + 16);
        EXPECT_FALSE(store.flush());
        store.flushInBackground();
        // Must be called while the limit is in force: the worker may not have written yet, and
        // outside the block its write could succeed.
        EXPECT_EQ(store.finishWrites(), false);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos);
    EXPECT_EQ(TempFolder::read(path), before);
    // No partly written temporary file stays beside the old one; listing() puts a space after each
    // name.
    EXPECT_EQ(folder.listing(), "preferences ");

    UserDefault reloaded;
    reloaded.setFilePath(path);
    EXPECT_TRUE(reloaded.getBoolForKey("sound"));
    EXPECT_EQ(reloaded.getStringForKey("long"), "");
}

TEST_F(UserDefaultTest, FlushFailsWithoutAUsableFile)
{
    UserDefault store;
    store.setBoolForKey("sound", true);
    // No path has been set yet, so there is nowhere to write.
    EXPECT_FALSE(store.flush());
    testing::internal::CaptureStderr();
    store.setFilePath(folder.file("no/such/folder/preferences"));
    store.setBoolForKey("sound", true);
    EXPECT_FALSE(store.flush());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no/such/folder"), std::string::npos);
}

// A frame hands the write to a worker and goes on while the disk lags; writes asked for meanwhile
// land after it, in order, and each outcome is told once.
TEST_F(UserDefaultTest, BackgroundWritesLeaveTheCallerAndLandInTheOrderAskedFor)
{
    UserDefault store;
    store.setFilePath(path);
    store.setBoolForKey("first.play", true);
    {
        HeldDisk disk("preferences");
        store.flushInBackground();
        // Waits until the first write is stuck in its sync, so the next check surely meets an
        // unfinished one.
        ASSERT_TRUE(disk.waitForHeldSync());
        EXPECT_EQ(store.finishedWrite(), std::nullopt) << "still on the disk";
        // Changed while the first write is under way. If the second write did not land last, the
        // file would end up with first.play true and no name.
        store.setBoolForKey("first.play", false);
        store.setStringForKey("name", "later");
        store.flushInBackground();
        disk.release();
        EXPECT_EQ(store.finishWrites(), true);
        EXPECT_FALSE(disk.syncedOnOwnThread());
    }
    EXPECT_EQ(store.finishedWrite(), std::nullopt) << "told once";
    EXPECT_EQ(folder.listing(), "preferences ");

    UserDefault reloaded;
    reloaded.setFilePath(path);
    EXPECT_FALSE(reloaded.getBoolForKey("first.play", true));
    EXPECT_EQ(reloaded.getStringForKey("name"), "later");
}
