// The game's calls to the host and the natives the host calls back.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/DBManager.h"
#include "engine/core/Object.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HostBridge.h"
#include "shell/AdsUtility.h"
#include "shell/DBUtility.h"
#include "app/HostNatives.h"
#include "shell/LocalizedString.h"
#include "shell/ScoreUtility.h"
#include "shell/URLUtility.h"
#include "ShellFiles.h"

namespace {

const char* const kAds = "com/vantorel/utils/AdsUtility";

// The advert state and the method registry are static, so they outlive a test. The fixture clears
// the first before a test and the second after it.
class HostBridgesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With no advert marked as prepared and a next time of 0, no test inherits the waiting
        // time that a shown advert leaves behind.
        AdsUtility::mIsShowAds = false;
        AdsUtility::mNextTime = 0;
    }
    // The registered lambdas hold a pointer to this fixture, so they must leave the registry
    // before the fixture is destroyed.
    void TearDown() override { engine::HostBridge::unregisterAll(); }

    /// Registers a method that notes its name in `calls` and answers `answer`.
    void offer(const char* classPath, const char* name, const char* signature,
               engine::HostValue answer = std::monostate())
    {
        // `answer` is copied into the lambda, but `name` is kept as a bare pointer. It must stay
        // valid until TearDown, as the string literals passed here do. The default answer,
        // std::monostate, stands for a method that returns nothing.
        engine::HostBridge::registerMethod(classPath, name, signature, [this, name, answer] {
            calls.push_back(name);
            return answer;
        });
    }

    std::vector<std::string> calls;
};

TEST_F(HostBridgesTest, AnAdvertIsPreparedOnceAndShownOnlyWhenPrepared)
{
    offer(kAds, "initInterstitials", "()V");
    offer(kAds, "showInterstitials", "()Z", true);

    // Nothing is prepared yet, so this call must not reach the host. The second initInterstitials
    // is dropped as well, because an advert is already waiting. Four calls thus leave two entries
    // in `calls`.
    AdsUtility::showInterstitials();
    AdsUtility::initInterstitials();
    AdsUtility::initInterstitials();
    EXPECT_TRUE(AdsUtility::mIsShowAds);
    AdsUtility::showInterstitials();

    EXPECT_EQ(calls, (std::vector<std::string>{"initInterstitials", "showInterstitials"}));
    EXPECT_FALSE(AdsUtility::mIsShowAds);
    EXPECT_GE(AdsUtility::mNextTime, std::time(nullptr));
}

TEST_F(HostBridgesTest, NoAdvertIsPreparedWithinASecondOfOneShown)
{
    offer(kAds, "initInterstitials", "()V");
    // A next time 60 seconds ahead cannot pass while the test runs. The host method is on offer,
    // so an empty list means that the call was held back.
    AdsUtility::mNextTime = std::time(nullptr) + 60;
    AdsUtility::initInterstitials();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(AdsUtility::mIsShowAds);
}

TEST_F(HostBridgesTest, AnAdvertNotShownLeavesTheNextOneFree)
{
    offer(kAds, "showInterstitials", "()Z", false);
    // The flag is set by hand, so the test needs no preparation. When the host answers false the
    // flag is still cleared, but the next time stays 0 and does not delay the next preparation.
    AdsUtility::mIsShowAds = true;
    AdsUtility::showInterstitials();
    EXPECT_FALSE(AdsUtility::mIsShowAds);
    EXPECT_EQ(AdsUtility::mNextTime, 0);
}

TEST_F(HostBridgesTest, MissingHostMethodsDoNothingAndReadAsNone)
{
    // Nothing is registered in this test. Calls without a result return quietly, a yes-or-no
    // question reads as false and a text reads as empty.
    AdsUtility::showBanner();
    AdsUtility::hideBanner();
    ScoreUtility::submitScore();
    ScoreUtility::showLeaderboard();
    URLUtility::rateIt();
    EXPECT_FALSE(ScoreUtility::isLeaderboardAvailable());
    EXPECT_EQ(DBUtility::getDBFile(), "");
}

TEST_F(HostBridgesTest, EachCallReachesItsHostMethod)
{
    const char* const score = "com/vantorel/utils/ScoreUtility";
    const char* const url = "com/vantorel/utils/URLUtility";
    offer(kAds, "showBanner", "()V");
    offer(kAds, "hideBanner", "()V");
    offer(score, "submitScore", "()V");
    offer(score, "showLeaderboard", "()V");
    offer(score, "isLeaderboardAvailable", "()Z", true);
    for (const char* link : {"rateIt", "moreGames", "facebook", "twitter"}) offer(url, link, "()V");
    offer("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;", std::string("/data/progress.db"));

    AdsUtility::showBanner();
    AdsUtility::hideBanner();
    ScoreUtility::submitScore();
    ScoreUtility::showLeaderboard();
    EXPECT_TRUE(ScoreUtility::isLeaderboardAvailable());
    URLUtility::rateIt();
    URLUtility::moreGames();
    URLUtility::facebook();
    URLUtility::twitter();
    EXPECT_EQ(DBUtility::getDBFile(), "/data/progress.db");

    // Comparing the whole list checks the order too, and that no call reached a second method or
    // the same one twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"showBanner", "hideBanner", "submitScore", "showLeaderboard",
                                               "isLeaderboardAvailable", "rateIt", "moreGames", "facebook",
                                               "twitter", "getDBFile"}));
}

TEST_F(HostBridgesTest, LinkNativesAnswerTheLocalizedLinks)
{
    TempFolder resources;
    writeResource(resources, "en.lproj/Localizable.strings",
                  "\"link.facebook\" = \"https://example.org/fb\";\n\"link.twitter\" = \"https://example.org/tw\";\n");
    engine::FileUtils::setResourceRoot(resources.path().string());
    // The table of texts is kept once it is read, so it is dropped after the root has moved; the
    // next lookup then reads the file written above.
    resetLocalizedStrings();

    EXPECT_STREQ(Java_com_zentharo_utils_URLUtility_getFacebookUrl(), "https://example.org/fb");
    EXPECT_STREQ(Java_com_zentharo_utils_URLUtility_getTwitterUrl(), "https://example.org/tw");
    // Later tests must not find the links of this temporary folder in the table.
    resetLocalizedStrings();
}

TEST_F(HostBridgesTest, ScoreNativeAnswersTheStageReached)
{
    TempFolder data;
    const std::string db = data.file("progress.db");
    // The test saves to the database, so it works on a copy and leaves the packaged file as it
    // was.
    std::filesystem::copy_file(std::filesystem::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", db);
    engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
    // The host's answer for the database path has to be in place before DBManager starts.
    offer("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;", db);
    DBManager::initialize();

    std::optional<DBStatus> status = DBManager::fetchStatus();
    // Stops the test here if no status could be read, since the next lines dereference it.
    ASSERT_TRUE(status);
    status->setLevel(7);
    DBManager::saveStatus(*status);
    // Level 7 went in through DBManager and 7 comes out of the native, so the score is the stored
    // level with nothing added.
    EXPECT_EQ(Java_com_vantorel_utils_ScoreUtility_getScore(), 7);
    engine::AutoreleasePool::drain();
}

} // namespace
