/*
 * Checks how a bar turns a fraction into the width of its fill, what a new bar is made of, and how
 * a marker sprite follows the end of the fill. All bars here are 100 by 10, which leaves a strip
 * of 96 by 6 inside the frame, and the expected numbers derive from that.
 */
#include "support/HeadlessFixture.h"

#include "engine/scene/Sprite.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "utils/Bar.h"
#include "utils/Rectangle.h"
#include "utils/SpriteBar.h"

namespace {

// Fill and back differ in every channel, so swapped colours cannot pass.
constexpr engine::Color4B kFill{8, 123, 44, 255};
constexpr engine::Color4B kBack{0, 0, 0, 130};

} // namespace

// On the 480 by 320 screen every design length is a pixel: the strips sit 2 inside the frame.
class BarTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        GlobalUtility::initialize();
        ResourceContainer::initialize();
    }

    // The fill is a Rectangle too, so the back strip is found as the first Rectangle child that is
    // not the fill; null if there is none.
    static Rectangle* backStrip(Bar* bar)
    {
        for (const auto& child : bar->getChildren())
            if (auto* strip = dynamic_cast<Rectangle*>(child.get()); strip && strip != bar->getFill()) return strip;
        return nullptr;
    }
};

// The expected width is 96 times the fraction, so 0.5 gives 48.
struct FractionCase {
    float fraction;
    float fillWidth;
};

class BarFractionTest : public BarTest, public ::testing::WithParamInterface<FractionCase> {};

TEST_P(BarFractionTest, FillIsTheFractionOfTheStripUnclamped)
{
    const FractionCase c = GetParam();
    Bar* bar = Bar::create(BarGreen, {100, 10}, kFill, kBack);
    bar->updateBar(c.fraction);
    EXPECT_EQ(bar->getFill()->getRect(), engine::Rect(2, 2, c.fillWidth, 6));
    EXPECT_EQ(backStrip(bar)->getRect(), engine::Rect(2, 2, 96, 6)); // the back always spans the strip
}

// The last two cases go past both ends: 1.5 overshoots the strip at 144 and -0.25 gives a negative
// width of -24. These fractions are exact in binary, so the widths need no tolerance.
INSTANTIATE_TEST_SUITE_P(Table, BarFractionTest,
                         ::testing::Values(FractionCase{1, 96}, FractionCase{0, 0}, FractionCase{0.5f, 48},
                                           FractionCase{1.5f, 144}, FractionCase{-0.25f, -24}));

TEST_F(BarTest, NewBarIsFullInItsColoursOverItsFrame)
{
    Bar* bar = Bar::create(BarYellow, {100, 10}, kFill, kBack);
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(bar->getFill()->getRect().size.width, bar->getFullWidth());
    EXPECT_EQ(bar->getFill()->getColor(), kFill);
    EXPECT_EQ(backStrip(bar)->getColor(), kBack);
    ASSERT_EQ(bar->getChildrenCount(), 3u); // frame, back strip, fill
    EXPECT_EQ(bar->getChildren().front()->getContentSize(), engine::Size(100, 10));
    // The frame is the first child, and the fill must have the higher z order to be drawn over it.
    EXPECT_GT(bar->getFill()->getZOrder(), bar->getChildren().front()->getZOrder());
}

TEST_F(BarTest, MarkerRidesOnTheEndOfTheFill)
{
    SpriteBar* bar = SpriteBar::create(ResourceStatusBarTank, BarGreen, {100, 10}, kFill, kBack);
    ASSERT_NE(bar, nullptr);
    const float half = bar->getSprite()->getContentSize().width * 0.5f;
    // The marker's x is the fill width less half the marker's own width, without the inset of 2: a
    // marker 10 wide would stand at 91 on a full bar.
    EXPECT_FLOAT_EQ(bar->getSprite()->getPosition().x, 96 - half);
    bar->updateBar(0);
    // An empty bar takes the marker to a negative x; it is not held at zero.
    EXPECT_FLOAT_EQ(bar->getSprite()->getPosition().x, -half);
    EXPECT_EQ(bar->getSprite()->getPosition().y, 0);
    EXPECT_EQ(bar->getSprite()->getZOrder(), 3);
}
