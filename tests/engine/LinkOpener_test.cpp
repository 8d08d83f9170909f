/*
 * Checks that a web link reaches an outside program as one plain argument, that other strings are
 * refused, and that HostMethods connects the bridge to the database path and the links. FakeOpener
 * is a script in a temporary folder that records its arguments in a file, which the tests then
 * read. The last test fills the static bridge and has to empty it itself, since no fixture does
 * so.
 */
#include "LinkOpener.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "HostMethods.h"
#include "engine/TempFolder.h"
#include "engine/services/HostBridge.h"

namespace {

// A stand-in opener that writes each argument it gets on its own line.
class FakeOpener {
public:
    FakeOpener()
    {
        // `$0.args` puts the record beside the script as opener.args. `"$@"` keeps the arguments
        // apart, so a link split at a space would show as two lines. The file needs the execute
        // permission set next before it can be started.
        TempFolder::write(m_folder.file("opener"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        ::chmod(m_folder.file("opener").c_str(), 0700);
    }
    LinkOpener opener() const { return LinkOpener(m_folder.file("opener")); }
    /// What the opener got, once it has run (it runs apart from the caller).
    std::string arguments() const
    {
        const std::string path = m_folder.file("opener.args");
        // Waits up to 500 times 10 ms, about five seconds, then returns whatever is there, so a
        // script that never ran fails the caller's comparison. The shell creates the file before
        // printf fills it, which is why the wait is for content and not for the file to exist.
        for (int i = 0; i < 500 && TempFolder::read(path).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return TempFolder::read(path);
    }
    const TempFolder& folder() const { return m_folder; }

private:
    TempFolder m_folder;
};

TEST(LinkOpener, TheLinkIsOneArgumentAndNoShellReadsIt)
{
    FakeOpener fake;
    // The space, `;`, `&` and `$()` would each mean something to a shell, and `touch` would then
    // leave a file behind as proof.
    const std::string url = "https://stonewatch.example/a b;touch " + fake.folder().file("pwned") + "&$(id)";
    EXPECT_TRUE(fake.opener().open(url));
    EXPECT_EQ(fake.arguments(), url + "\n");
    // Checked after arguments() has waited, when the opener has already run.
    EXPECT_FALSE(std::filesystem::exists(fake.folder().file("pwned")));
}

TEST(LinkOpener, OnlyWebLinksAreOpened)
{
    FakeOpener fake;
    for (const char* url : {"", "--help", "file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)"})
        EXPECT_FALSE(fake.opener().open(url)) << url;
    EXPECT_FALSE(std::filesystem::exists(fake.folder().file("opener.args")));
}

TEST(HostMethods, OffersTheDatabaseAndTheLinksButNoAdverts)
{
    FakeOpener fake;
    const HostMethods::Links links{[] { return std::string("https://rate.example/"); },
                                   [] { return std::string("https://more.example/"); },
                                   [] { return std::string("https://facebook.example/"); },
                                   [] { return std::string("https://twitter.example/"); }};
    HostMethods::registerAll("/data/stonewatch.db", &links, fake.opener());
    EXPECT_EQ(engine::HostBridge::call("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;"),
              engine::HostValue(std::string("/data/stonewatch.db")));
    for (const char* name : {"rateIt", "moreGames", "facebook", "twitter"})
        EXPECT_TRUE(engine::HostBridge::hasMethod("com/vantorel/utils/URLUtility", name, "()V")) << name;
    EXPECT_FALSE(engine::HostBridge::hasMethod("com/vantorel/utils/AdsUtility", "getAdsHeight", "()F"));
    EXPECT_FALSE(engine::HostBridge::hasMethod("com/vantorel/utils/AdsUtility", "showBanner", "()V"));

    // The call goes from the bridge to the rateIt link and on to the fake opener, which records
    // the address.
    engine::HostBridge::call("com/vantorel/utils/URLUtility", "rateIt", "()V");
    EXPECT_EQ(fake.arguments(), "https://rate.example/\n");
    // Without this the link methods of the first registration would still be there when the case
    // without links is checked.
    engine::HostBridge::unregisterAll();

    // Null links leave out the link methods but not the database.
    HostMethods::registerAll("/data/stonewatch.db", nullptr, fake.opener());
    EXPECT_TRUE(engine::HostBridge::hasMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;"));
    EXPECT_FALSE(engine::HostBridge::hasMethod("com/vantorel/utils/URLUtility", "rateIt", "()V"));
    engine::HostBridge::unregisterAll();
}

} // namespace
