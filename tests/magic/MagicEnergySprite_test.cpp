/*
 * Measures the sweep that uncovers a 150 x 150 picture clockwise, by its geometry and not by its
 * pixels. A test puts a sprite into a running scene with running(), calls start() and steps
 * frames. It then compares the area of the drawn triangles, the shown points and the progress flag
 * with what the points of the four quarters predict. The frames drive the sweep, so the sprite has
 * to be in the running scene before any are stepped.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "magic/MagicEnergySprite.h"
#include "support/HeadlessFixture.h"
#include "utils/FilledPolygon.h"
#include "utils/Triangulator.h"

namespace {

constexpr float kFrame = 1.0f / 60;
const char* const kPicture = "magic_energy.png"; // 150 x 150

// Adds up absolute areas, so triangles wound in opposite directions do not cancel out. Overlapping
// triangles would count twice. No triangles give 0, and one or two points left over at the end are
// ignored.
float coveredArea(const FilledPolygon* polygon)
{
    const Vector2dList& triangles = polygon->getTriangles();
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        area += std::fabs(Triangulator::signedArea({triangles[i], triangles[i + 1], triangles[i + 2]}));
    }
    return area;
}

// Counts list entries, not distinct places: the centre counts each time it appears.
std::size_t roundPoints(const MagicEnergySprite* sprite)
{
    std::size_t count = 0;
    for (const auto& quarter : sprite->getQuarters()) count += quarter->getRoundPolygon().size();
    return count;
}

class MagicEnergySpriteTest : public HeadlessTest {
protected:
    // Makes the scene the director's running one, so that stepFrames() reaches the sprite.
    MagicEnergySprite* running(float timeDelay)
    {
        MagicEnergySprite* sprite = MagicEnergySprite::create(kPicture, {50, 50}, timeDelay);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(sprite);
        engine::Director::instance().runWithScene(scene);
        return sprite;
    }
};

} // namespace

TEST(MagicEnergySpriteStep, DegreesPerTickFollowTheTimeDelayDownToAFloor)
{
    struct Row {
        float timeDelay;
        float step;
    };
    // Down to a delay of 0.2 the step is 12 divided by the delay: 12 / 3 = 4, 12 / 6 = 2 and 12 /
    // 0.2 = 60. Below that the step stays at 60, so 0.1 does not give 120 and 0 does not divide by
    // zero.
    const Row rows[] = {{3, 4}, {6, 2}, {0.2f, 60}, {0.1f, 60}, {0, 60}};
    for (const Row& row : rows) {
        EXPECT_FLOAT_EQ(MagicEnergySprite::angleStep(kFrame, row.timeDelay), row.step) << row.timeDelay;
    }
}

TEST_F(MagicEnergySpriteTest, QuartersSplitTheCircleClockwiseFromTwelveOClock)
{
    MagicEnergySprite* sprite = running(3);
    const auto& quarters = sprite->getQuarters();
    ASSERT_EQ(quarters.size(), 4u);
    const Vector2dList first = quarters[0]->getRoundPolygon();
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], Vector2d(75, 75)) << "the centre leads the first slice";
    EXPECT_NEAR(first[1].x, 75, 1e-3);
    EXPECT_NEAR(first[1].y, 150, 1e-3);
    // Each quarter's arc stays in its own quarter of the picture.
    const float signX[] = {1, 1, -1, -1};
    // With y pointing up, the sign pairs read top right, bottom right, bottom left, top left,
    // which is clockwise from twelve o'clock.
    const float signY[] = {1, -1, -1, 1};
    for (std::size_t k = 0; k < 4; ++k) {
        for (const Vector2d& p : quarters[k]->getRoundPolygon()) {
            if (p == Vector2d(75, 75)) continue;
            // The small tolerance admits points on the border between two quarters, where rounding
            // can put them a hair on the other side.
            EXPECT_GE((p.x - 75) * signX[k], -1e-3) << "quarter " << k;
            EXPECT_GE((p.y - 75) * signY[k], -1e-3) << "quarter " << k;
        }
    }
    EXPECT_TRUE(quarters[3]->getRectPolygon().empty());
}

TEST_F(MagicEnergySpriteTest, SweepTakesOneTickPerPointAndQuarterThenShowsTheWholePicture)
{
    MagicEnergySprite* sprite = running(3);
    EXPECT_TRUE(sprite->getPolygon()->getTriangles().empty()) << "nothing drawn before the first sweep";
    // One tick for each point, and one more for each quarter to settle. At 4 degrees per tick that
    // is 92 points + 4 = 96.
    const int ticks = int(roundPoints(sprite)) + 4;
    EXPECT_EQ(ticks, 360 / 4 + 6);

    sprite->start();
    stepFrames(ticks - 1);
    EXPECT_TRUE(sprite->getInProgress());
    EXPECT_LT(coveredArea(sprite->getPolygon()), 150.f * 150);
    stepFrames(1);
    EXPECT_FALSE(sprite->getInProgress());
    // The whole picture: the bands of its visible pixels, without its clear corners.
    engine::Texture2D* texture = sprite->getPolygon()->getTexture();
    // The clear corners are in no band, so the sum stays below the full 22500. The last check,
    // under 20250, makes sure that the picture really has such corners.
    float shown = 0;
    for (const engine::Rect& band : texture->visibleBands(engine::Rect(0, 0, 150, 150)))
        shown += band.size.width * band.size.height;
    EXPECT_NEAR(coveredArea(sprite->getPolygon()), shown, 1);
    EXPECT_LT(shown, 0.9f * 150 * 150);
}

TEST_F(MagicEnergySpriteTest, SettledQuartersShowTheirSquareAndTheSlicesGrow)
{
    MagicEnergySprite* sprite = running(3);
    sprite->start();
    // The quarter's points plus the tick that settles it. The two calls below add up to exactly
    // this number even when it is odd: 25 would be stepped as 12 and then 13.
    const int firstQuarterTicks = int(sprite->getQuarters()[0]->getRoundPolygon().size()) + 1;
    stepFrames(firstQuarterTicks / 2);
    const float halfway = coveredArea(sprite->getPolygon());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 75.f * 75);
    stepFrames(firstQuarterTicks - firstQuarterTicks / 2);
    EXPECT_NEAR(coveredArea(sprite->getPolygon()), 75.f * 75, 1) << "the top-right square, corners included";
}

TEST_F(MagicEnergySpriteTest, StartDuringASweepDoesNotRestartIt)
{
    MagicEnergySprite* sprite = running(3);
    sprite->start();
    stepFrames(40);
    const std::size_t shown = sprite->getShownPoints().size();
    sprite->start();
    EXPECT_EQ(sprite->getShownPoints().size(), shown);
    // 40 + 56 = 96 ticks, the length of one sweep at this delay. Had the second start() begun
    // again, 40 ticks would still be left here.
    stepFrames(56);
    EXPECT_FALSE(sprite->getInProgress()) << "ended on the first sweep's schedule";
}
