#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "utils/FilledPolygon.h"
#include "utils/PolygonBean.h"
#include "utils/Triangulator.h"

namespace {

float coveredArea(const Vector2dList& triangles)
{
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        area += Triangulator::signedArea({triangles[i], triangles[i + 1], triangles[i + 2]});
    }
    return area;
}

bool allCounterClockwise(const Vector2dList& triangles)
{
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (Triangulator::signedArea({triangles[i], triangles[i + 1], triangles[i + 2]}) <= 0) {
            return false;
        }
    }
    return true;
}

// Centre, then arc points clockwise from twelve o'clock through `degrees`, as the sweep hands them.
Vector2dList pieSlice(float degrees, float radius = 50)
{
    Vector2dList points{{radius, radius}};
    for (float a = 90; a >= 90 - degrees; a -= 4) {
        float r = a * std::numbers::pi_v<float> / 180;
        points.push_back({radius + radius * std::cos(r), radius + radius * std::sin(r)});
    }
    return points;
}

float pieArea(const Vector2dList& slice)
{
    return std::fabs(Triangulator::signedArea(slice));
}

} // namespace

TEST(Triangulator, FewerThanThreePointsGiveNothing)
{
    EXPECT_TRUE(Triangulator::triangulate({}).empty());
    EXPECT_TRUE(Triangulator::triangulate({{1, 2}}).empty());
    EXPECT_TRUE(Triangulator::triangulate({{1, 2}, {3, 4}}).empty());
}

TEST(Triangulator, DegenerateInputsGiveNothing)
{
    EXPECT_TRUE(Triangulator::triangulate({{0, 0}, {5, 5}, {10, 10}}).empty()) << "one line";
    EXPECT_TRUE(Triangulator::triangulate({{3, 3}, {3, 3}, {3, 3}, {3, 3}}).empty()) << "one point";
}

TEST(Triangulator, PictureCornersCoverThePicture)
{
    Vector2dList corners{{0, 0}, {0, 80}, {100, 80}, {100, 0}}; // clockwise, as the sweep ends
    Vector2dList triangles = Triangulator::triangulate(corners);
    ASSERT_EQ(triangles.size(), 6u);
    EXPECT_FLOAT_EQ(coveredArea(triangles), 8000);
    EXPECT_TRUE(allCounterClockwise(triangles));
}

TEST(Triangulator, PieSliceInBothWindings)
{
    for (float degrees : {30.f, 90.f, 200.f, 330.f}) {
        Vector2dList clockwise = pieSlice(degrees);
        Vector2dList counter(clockwise.rbegin(), clockwise.rend());
        for (const Vector2dList& slice : {clockwise, counter}) {
            Vector2dList triangles = Triangulator::triangulate(slice);
            EXPECT_EQ(triangles.size(), (slice.size() - 2) * 3) << degrees;
            EXPECT_NEAR(coveredArea(triangles), pieArea(slice), 0.5f) << degrees;
            EXPECT_TRUE(allCounterClockwise(triangles)) << degrees;
        }
    }
}

TEST(Triangulator, SettledQuartersWithStraightEdgesAndRepeats)
{
    // The right half of a 100 by 100 picture as the sweep settles it, corners on straight
    // edges included, plus a repeated point.
    Vector2dList half{{50, 50}, {50, 100}, {100, 100}, {100, 50}, {100, 0}, {50, 0}, {50, 0}};
    Vector2dList triangles = Triangulator::triangulate(half);
    EXPECT_FLOAT_EQ(coveredArea(triangles), 5000);
    EXPECT_TRUE(allCounterClockwise(triangles));
}

TEST(Triangulator, ConcaveNotch)
{
    // A "U" with a notch: ears must not be cut across the notch.
    Vector2dList u{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    Vector2dList triangles = Triangulator::triangulate(u);
    EXPECT_EQ(triangles.size(), 6u * 3);
    EXPECT_FLOAT_EQ(coveredArea(triangles), 900 - 200);
}

TEST(FilledPolygon, FanCoversWhatTheTriangulatorCovers)
{
    // Pie slices large and small (up to the 800 points of a slow sweep), the settled right half
    // with a repeated corner, and the picture's rectangle: the fan from the first point covers
    // the same area as ear clipping, each triangle counter-clockwise.
    Vector2dList slow{{50, 50}};
    for (int k = 0; k <= 800; ++k) {
        const float r = (90 - 0.45f * float(k)) * std::numbers::pi_v<float> / 180;
        slow.push_back({50 + 50 * std::cos(r), 50 + 50 * std::sin(r)});
    }
    const Vector2dList shapes[] = {
        pieSlice(30), pieSlice(200), pieSlice(358), slow,
        {{50, 50}, {50, 100}, {100, 100}, {100, 50}, {100, 0}, {50, 0}, {50, 0}},
        {{0, 0}, {0, 80}, {100, 80}, {100, 0}},
    };
    FilledPolygon* polygon = FilledPolygon::create({}, nullptr);
    polygon->retain();
    for (const Vector2dList& shape : shapes) {
        polygon->setFanPoints(shape);
        EXPECT_NEAR(coveredArea(polygon->getTriangles()), coveredArea(Triangulator::triangulate(shape)), 0.5f)
            << shape.size() << " points";
        EXPECT_TRUE(allCounterClockwise(polygon->getTriangles())) << shape.size() << " points";
    }
    polygon->release();
    engine::AutoreleasePool::drain();
}

TEST(PolygonBean, KeepsCopies)
{
    Vector2dList round{{1, 1}, {2, 2}};
    Vector2dList rect{{3, 3}};
    PolygonBean* bean = PolygonBean::create(round, rect);
    bean->retain();
    round.push_back({9, 9});
    Vector2dList got = bean->getRoundPolygon();
    got.clear();
    EXPECT_EQ(bean->getRoundPolygon(), (Vector2dList{{1, 1}, {2, 2}}));
    EXPECT_EQ(bean->getRectPolygon(), rect);
    bean->release();
    engine::AutoreleasePool::drain();
}
