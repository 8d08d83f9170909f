// Screen metrics of landscape, portrait and square windows, sizes, and the shuffle.
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/HostBridge.h"
#include "shell/GlobalUtility.h"
#include "support/HeadlessFixture.h"

namespace {

// Checks the screen metrics against windows of several shapes, then the size helpers and the
// shuffle. Each table row becomes one test: the fixture offers the row's window as its surface,
// and the metrics are computed from it by initialize() followed by initScreenSize().
// GlobalUtilityTest repeats these steps for one fixed window, while the resize and shuffle tests
// call the static functions without a window.
struct ScreenCase {
    const char* name;
    engine::Size window;
    engine::Size screen;
    float heightFactor;
    float widthFactor;
};

const ScreenCase kScreens[] = {
    {"Landscape", {800, 480}, {800, 480}, 1.5f, 1.6666666f},
    {"Portrait", {480, 800}, {800, 480}, 1.5f, 1.6666666f},
    {"Square", {600, 600}, {600, 600}, 1.875f, 1.25f},
    {"Desktop", {1280, 720}, {1280, 720}, 2.25f, 2.6666667f},
};

class ScreenMetrics : public HeadlessTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    engine::Size surfaceSize() const override { return GetParam().window; }
};

TEST_P(ScreenMetrics, PutTheLongerSideAcross)
{
    GlobalUtility::initialize();
    GlobalUtility::initScreenSize();
    const ScreenCase& row = GetParam();
    EXPECT_EQ(GlobalUtility::screenSize(), row.screen);
    EXPECT_EQ(GlobalUtility::screenWidth(), row.screen.width);
    EXPECT_EQ(GlobalUtility::screenHeight(), row.screen.height);
    EXPECT_FLOAT_EQ(GlobalUtility::applyDimension(1), row.heightFactor);
    EXPECT_FLOAT_EQ(GlobalUtility::applyDimensionWidth(1), row.widthFactor);
}

// Uses the row's name as the end of the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenMetrics, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

class GlobalUtilityTest : public HeadlessTest {
protected:
    // This window gives a height factor of 1.5, on which the expected sizes below rest.
    engine::Size surfaceSize() const override { return {800, 480}; }
    void SetUp() override
    {
        HeadlessTest::SetUp();
        GlobalUtility::initialize();
        GlobalUtility::initScreenSize();
    }
};

TEST_F(GlobalUtilityTest, TheBannerSizeComesFromTheHost)
{
    const char* const ads = "com/vantorel/utils/AdsUtility";
    // Both host methods must be registered before initByDeviceType(), which asks for them.
    engine::HostBridge::registerMethod(ads, "getAdsHeight", "()F", [] { return engine::HostValue(50.0f); });
    engine::HostBridge::registerMethod(ads, "getAdsWidth", "()F", [] { return engine::HostValue(320.0f); });
    GlobalUtility::initByDeviceType();
    EXPECT_EQ(GlobalUtility::heightAds(), 50.0f);
    EXPECT_EQ(GlobalUtility::widthAds(), 320.0f);
}

TEST_F(GlobalUtilityTest, SizesScaleByTheHeightThroughTheWidthRatio)
{
    // 20 * 1.5 = 30 for the width; the height keeps the source's ratio, so 20 by 10 becomes 30 by
    // 15.
    EXPECT_EQ(GlobalUtility::sizeProp({20, 20}), (engine::Size{30, 30}));
    EXPECT_EQ(GlobalUtility::sizeDimension(20, 10), (engine::Size{30, 15}));
    // With a width of zero there is no ratio to apply and the height is not a number, so callers
    // need a width other than zero.
    EXPECT_TRUE(std::isnan(GlobalUtility::sizeProp({0, 20}).height));
    EXPECT_TRUE(std::isnan(GlobalUtility::sizeDimension(0, 20).height));
}

TEST_F(GlobalUtilityTest, WindowPointsBecomeScenePoints)
{
    // The vertical axis is turned over within the 480 high screen: 480 - 20 = 460. The horizontal
    // value stays.
    EXPECT_EQ(GlobalUtility::position({10, 20}), (engine::Vec2{10, 460}));
}

TEST(GlobalUtilityResize, FitsTheSourceToTheTargetHeight)
{
    // The height alone sets the scale: 300 / 100 = 3, so the width becomes 600 and may exceed the
    // target's 400.
    EXPECT_EQ(GlobalUtility::resize({200, 100}, {400, 300}), (engine::Size{600, 300}));
    EXPECT_EQ(GlobalUtility::resize({200, 150}, {400, 300}), (engine::Size{400, 300}));
    EXPECT_EQ(GlobalUtility::resize({400, 100}, {200, 100}), (engine::Size{400, 100}));
}

TEST(GlobalUtilityShuffle, ShortArraysStayAndDoNotSeed)
{
    std::vector<int> one{7};
    std::vector<int> none;
    GlobalUtility::shuffle<int>(nullptr);
    GlobalUtility::shuffle(&one);
    GlobalUtility::shuffle(&none);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_TRUE(none.empty());
    // Needs a generator that has not been seeded yet; the shuffle tests below do seed it.
    EXPECT_FALSE(GlobalUtility::isRandomSeeded());
}

TEST(GlobalUtilityShuffle, TwoElementsAlwaysComeBackReversed)
{
    // No seed is fixed here, so the repeated rounds show that the result does not depend on the
    // numbers drawn: of two elements, neither may stay in its place.
    for (int round = 0; round < 20; ++round) {
        std::vector<int> pair{1, 2};
        GlobalUtility::shuffle(&pair);
        EXPECT_EQ(pair, (std::vector<int>{2, 1}));
    }
    EXPECT_TRUE(GlobalUtility::isRandomSeeded());
}

TEST(GlobalUtilityShuffle, ASeedRepeatsTheOrderAndNothingIsLost)
{
    std::vector<int> first(10);
    std::iota(first.begin(), first.end(), 0);
    std::vector<int> second = first;
    GlobalUtility::seedRandom(7);
    GlobalUtility::shuffle(&first);
    // Seeding again puts the generator back to the same start; without it the second shuffle would
    // go on with later numbers.
    GlobalUtility::seedRandom(7);
    GlobalUtility::shuffle(&second);
    EXPECT_EQ(first, second);
    // Sorting must bring back 0 to 9, which shows that no value was lost or doubled.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
}

} // namespace
