/*
 * Checks how links leave the program and which methods the host offers to the game. For the first,
 * FakeOpener puts a script named xdg-open at the front of PATH and reads back the arguments that
 * it wrote down; for the second, a lambda collects the addresses instead of opening them. PATH and
 * the HostBridge registrations are shared by the whole process, so the destructor restores the one
 * and unregisterAll() empties the other.
 */
#include "LinkOpener.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "HostMethods.h"
#include "engine/TempFolder.h"
#include "engine/services/HostBridge.h"

namespace {

// A stand-in for the desktop's opener, found first on PATH while it lives: it writes each
// argument it gets on its own line.
class FakeOpener {
public:
    // The old PATH is copied before it is changed, for the destructor to put back. An unset PATH
    // counts as empty, because a std::string must not be built from null.
    FakeOpener() : m_path(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        // `$0` is the script's own path, so the arguments land next to it in xdg-open.args. printf
        // repeats its format for each argument, so a link that was split in two would show as two
        // lines.
        TempFolder::write(m_folder.file("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        ::chmod(m_folder.file("xdg-open").c_str(), 0700);
        ::setenv("PATH", (m_folder.path().string() + ":" + m_path).c_str(), 1);
    }
    ~FakeOpener() { ::setenv("PATH", m_path.c_str(), 1); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    /// What the opener got, once it has run (it runs apart from the caller).
    std::string arguments() const
    {
        // Looks every 10 ms, up to 500 times, so it waits about 5 s at most. An empty read means
        // that nothing has been written yet, and after the last try the result may still be empty.
        const std::string path = m_folder.file("xdg-open.args");
        for (int i = 0; i < 500 && TempFolder::read(path).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return TempFolder::read(path);
    }
    const TempFolder& folder() const { return m_folder; }

private:
    TempFolder m_folder;
    std::string m_path;
};

// A shell would split this link at the space and run the `touch` after the semicolon, which would
// create the file looked for at the end. That check comes after arguments(), which waits for the
// opener to write.
TEST(LinkOpener, TheLinkIsOneArgumentAndNoShellReadsIt)
{
    FakeOpener fake;
    const std::string url = "https://stonewatch.example/a b;touch " + fake.folder().file("pwned") + "&$(id)";
    EXPECT_TRUE(LinkOpener::open(url));
    EXPECT_EQ(fake.arguments(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(fake.folder().file("pwned")));
}

TEST(LinkOpener, OnlyWebLinksAreOpened)
{
    // Stands in front of the real opener, so that a link let through by mistake would leave an
    // xdg-open.args file and start nothing on the desktop.
    FakeOpener fake;
    for (const char* url : {"", "--help", "file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)"})
        EXPECT_FALSE(LinkOpener::open(url)) << url;
    EXPECT_FALSE(std::filesystem::exists(fake.folder().file("xdg-open.args")));
}

TEST(HostMethods, OffersTheDatabaseAndEachLinkWithAnAddressButNoAdverts)
{
    std::vector<std::string> opened;
    // Captures `opened` by reference, so the registered methods may be called only while this
    // test's vector exists.
    const auto opener = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    const HostMethods::Links links{"https://rate.example/", "", "https://facebook.example/", ""};
    HostMethods::registerAll("/data/stonewatch.db", &links, opener);
    EXPECT_EQ(engine::HostBridge::call("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;"),
              engine::HostValue(std::string("/data/stonewatch.db")));
    for (const char* name : {"rateIt", "facebook"})
        EXPECT_TRUE(engine::HostBridge::hasMethod("com/vantorel/utils/URLUtility", name, "()V")) << name;
    for (const char* name : {"moreGames", "twitter"})
        EXPECT_FALSE(engine::HostBridge::hasMethod("com/vantorel/utils/URLUtility", name, "()V")) << name;
    EXPECT_FALSE(engine::HostBridge::hasMethod("com/vantorel/utils/AdsUtility", "getAdsHeight", "()F"));
    EXPECT_FALSE(engine::HostBridge::hasMethod("com/vantorel/utils/AdsUtility", "showBanner", "()V"));

    engine::HostBridge::call("com/vantorel/utils/URLUtility", "rateIt", "()V");
    engine::HostBridge::call("com/vantorel/utils/URLUtility", "facebook", "()V");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://rate.example/", "https://facebook.example/"}));
    // Registrations stay until they are removed. Without this, `rateIt` from the first round would
    // still be found after the second registerAll().
    engine::HostBridge::unregisterAll();

    // A null pointer for the links is allowed: the database method is still offered, and no link
    // method is.
    HostMethods::registerAll("/data/stonewatch.db", nullptr, opener);
    EXPECT_TRUE(engine::HostBridge::hasMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;"));
    EXPECT_FALSE(engine::HostBridge::hasMethod("com/vantorel/utils/URLUtility", "rateIt", "()V"));
    engine::HostBridge::unregisterAll();
}

} // namespace
