/*
 * Checks the static registry through which host methods are registered and called by class, name
 * and signature. Registrations outlive the test that made them, so the fixture empties the
 * registry after each test. A call that finds no method gives a result that tests as false;
 * otherwise the result compares equal to the value the handler returned.
 */
#include "engine/services/HostBridge.h"

#include <gtest/gtest.h>

using engine::HostBridge;
using engine::HostValue;

namespace {

const char* const kAds = "com/vantorel/utils/AdsUtility";

class HostBridgeTest : public ::testing::Test {
protected:
    void TearDown() override { HostBridge::unregisterAll(); }
};

} // namespace

TEST_F(HostBridgeTest, RegisteredMethodAnswersAndIsCalledEachTime)
{
    int calls = 0;
    HostBridge::registerMethod(kAds, "getAdsHeight", "()F", [&calls] {
        ++calls;
        return HostValue(50.0f);
    });
    ASSERT_TRUE(HostBridge::hasMethod(kAds, "getAdsHeight", "()F"));
    EXPECT_EQ(HostBridge::call(kAds, "getAdsHeight", "()F"), HostValue(50.0f));
    EXPECT_EQ(HostBridge::call(kAds, "getAdsHeight", "()F"), HostValue(50.0f));
    EXPECT_EQ(calls, 2);
}

TEST_F(HostBridgeTest, ClassNameAndSignatureMustAllMatch)
{
    HostBridge::registerMethod(kAds, "showBanner", "()V", [] { return HostValue(); });
    // Each of these three calls changes one part of the key: first the signature, then the name,
    // then the class.
    EXPECT_FALSE(HostBridge::call(kAds, "showBanner", "()Z"));
    EXPECT_FALSE(HostBridge::call(kAds, "hideBanner", "()V"));
    EXPECT_FALSE(HostBridge::call("com/vantorel/utils/URLUtility", "showBanner", "()V"));
    // A handler with nothing to tell returns an empty HostValue, and the call passes that on as
    // its answer.
    EXPECT_EQ(HostBridge::call(kAds, "showBanner", "()V"), HostValue());
}

TEST_F(HostBridgeTest, UnregisteredMethodsAreNotFound)
{
    HostBridge::registerMethod(kAds, "showInterstitials", "()Z", [] { return HostValue(true); });
    // An empty handler does not count as a method: hasMethod() denies it even before the registry
    // is cleared.
    HostBridge::registerMethod(kAds, "initInterstitials", "()V", {});
    EXPECT_FALSE(HostBridge::hasMethod(kAds, "initInterstitials", "()V"));
    HostBridge::unregisterAll();
    EXPECT_FALSE(HostBridge::hasMethod(kAds, "showInterstitials", "()Z"));
    EXPECT_FALSE(HostBridge::call(kAds, "showInterstitials", "()Z"));
}

TEST_F(HostBridgeTest, RegisteringAgainReplacesTheMethod)
{
    const char* const db = "com/vantorel/utils/DBUtility";
    const char* const sig = "()Ljava/lang/String;";
    HostBridge::registerMethod(db, "getDBFile", sig, [] { return HostValue(std::string("/a")); });
    // Same class, name and signature as the line before, so the later handler takes the place of
    // the earlier one.
    HostBridge::registerMethod(db, "getDBFile", sig, [] { return HostValue(std::string("/b")); });
    EXPECT_EQ(HostBridge::call(db, "getDBFile", sig), HostValue(std::string("/b")));
}
