/*
 * Checks the splitting of polygons into triangles against independent measures: the shoelace area,
 * an even-odd point test and the winding of each triangle. Small generators build the outlines,
 * from pie slices to a serpentine of thousands of corners, and the tests pass them through the
 * triangulator in both directions. The fan filler is then compared with the triangulator on shapes
 * that a fan from the first point can cover. Triangles travel as a flat list in which three
 * consecutive points make one, and the helpers here rely on that.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "utils/FilledPolygon.h"
#include "utils/PolygonBean.h"
#include "utils/Triangulator.h"

namespace {

// Adds signed areas, so a clockwise triangle would be subtracted and could hide an overlap
// elsewhere. That is why the tests check the winding as well as this sum.
double coveredArea(const Vector2dList& triangles)
{
    double area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        area += Triangulator::signedArea({triangles[i], triangles[i + 1], triangles[i + 2]});
    }
    return area;
}

// A triangle of zero area fails too, since the comparison is <= 0. An empty list passes, so this
// says nothing about whether a shape was covered.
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
    // Steps of 4 degrees stop at the last one that fits: for 30 degrees the angles run 90, 86 and
    // so on to 62, which gives 8 arc points and a slice of 28 degrees.
    for (float a = 90; a >= 90 - degrees; a -= 4) {
        float r = a * std::numbers::pi_v<float> / 180;
        points.push_back({radius + radius * std::cos(r), radius + radius * std::sin(r)});
    }
    return points;
}

} // namespace

TEST(Triangulator, ShapesWithoutAreaGiveNothing)
{
    const Vector2dList shapes[] = {
        {},
        {{1, 2}},
        {{1, 2}, {3, 4}},
        {{0, 0}, {5, 5}, {10, 10}},             // one line
        {{3, 3}, {3, 3}, {3, 3}, {3, 3}},       // one point
        {{0, 0}, {10, 0}, {4, 0}, {10, 0}},     // out and back along a line
        {{0, 0}, {10, 0}, {10, 5}, {10, 0}, {0, 0}}, // a spike folded onto itself
    };
    for (const Vector2dList& shape : shapes) EXPECT_TRUE(Triangulator::triangulate(shape).empty()) << shape.size();
}

namespace {

struct Shape {
    const char* name;
    Vector2dList points;
    std::size_t pointsOnNoCorner = 0; // repeats and points on a straight edge
};

// Corners run counter-clockwise from (radius, 0); the first is not repeated at the end, because
// the outline closes itself.
Vector2dList regular(int corners, float radius)
{
    Vector2dList points;
    for (int k = 0; k < corners; ++k) {
        const float a = 2 * std::numbers::pi_v<float> * float(k) / float(corners);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// Corners at seeded random distances from the centre: split and merge corners everywhere.
Vector2dList blob(int corners, std::uint32_t seed)
{
    // The generator's sequence is fixed by the standard, so a seed gives the same distances on
    // each run. They lie between 60 and 99.99, and since the angles stay in order the outline
    // cannot cross itself.
    std::mt19937 random(seed);
    Vector2dList points = regular(corners, 1);
    for (Vector2d& p : points) {
        const float r = 60 + float(random() % 4000) / 100;
        p = {p.x * r, p.y * r};
    }
    return points;
}

// A bar notched from above and from below in turn, on whole numbers: a serpentine in which
// many corners share a height.
Vector2dList combs(int teeth)
{
    Vector2dList points{{0, 0}, {0, 100}};
    // Each tooth takes 4 units of width. For k = 0 the upper notch spans x 1 to 2 and reaches down
    // to y 40, while the lower one spans x 3 to 4 and reaches up to y 60, so the bar has to wind
    // between them.
    for (int k = 0; k < teeth; ++k) {
        const float x = float(4 * k);
        points.insert(points.end(), {{x + 1, 100}, {x + 1, 40}, {x + 2, 40}, {x + 2, 100}});
    }
    const float width = float(4 * teeth + 1);
    points.push_back({width, 100});
    points.push_back({width, 0});
    // Walks back from right to left, so that the top and bottom edges join into one clockwise
    // outline.
    for (int k = teeth - 1; k >= 0; --k) {
        const float x = float(4 * k);
        points.insert(points.end(), {{x + 4, 0}, {x + 4, 60}, {x + 3, 60}, {x + 3, 0}});
    }
    return points;
}

// A band wound twice round the centre: long, thin and mostly reflex on its inner side.
Vector2dList spiral(int steps)
{
    Vector2dList outer, inner;
    for (int k = 0; k <= steps; ++k) {
        const float a = 4 * std::numbers::pi_v<float> * float(k) / float(steps);
        // One turn adds about 63 to the radius while the band is 8 wide, so neighbouring turns
        // stay apart.
        const float r = 20 + 10 * a;
        outer.push_back({(r + 8) * std::cos(a), (r + 8) * std::sin(a)});
        inner.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // The inner edge is appended backwards to close the band into a single outline; in forward
    // order the joining edges would cut across it.
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return outer;
}

// Shoelace formula, with the products taken in double to keep rounding small beside the tolerance
// of 1e-5. The absolute value makes it independent of the winding, unlike coveredArea.
double area(const Vector2dList& polygon)
{
    double twice = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vector2d& p = polygon[i];
        const Vector2d& q = polygon[(i + 1) % n];
        twice += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::fabs(twice / 2);
}

// Counts the edges crossed by a ray going right from the point; an odd count means inside.
// Horizontal edges fail the first comparison, so the division never meets a zero height.
bool insidePolygon(const Vector2dList& polygon, double x, double y)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2d& a = polygon[i];
        const Vector2d& b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (double(b.y) - a.y) * (double(b.x) - a.x)) inside = !inside;
    }
    return inside;
}

// Twice the signed area of a, b and the point: positive when the point lies to the left of the
// line from a to b.
double side(const Vector2d& a, const Vector2d& b, double x, double y)
{
    return (double(b.x) - a.x) * (y - a.y) - (double(b.y) - a.y) * (x - a.x);
}

// How many triangles hold the point strictly inside.
int coverings(const Vector2dList& triangles, double x, double y)
{
    // Left of all three edges means inside for a counter-clockwise triangle only; a clockwise one
    // would never be counted. Points on an edge are not counted either.
    int count = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2d &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
        count += side(a, b, x, y) > 0 && side(b, c, x, y) > 0 && side(c, a, x, y) > 0;
    }
    return count;
}

} // namespace

TEST(Triangulator, TrianglesCoverThePolygonOnceInEitherWinding)
{
    // The pie slices and the settled half are what the refill sweep hands over.
    const Shape shapes[] = {
        {"picture corners", {{0, 0}, {0, 80}, {100, 80}, {100, 0}}},
        {"regular 64-gon", regular(64, 50)},
        {"pie 30", pieSlice(30)},
        {"pie 200", pieSlice(200)},
        {"pie 330", pieSlice(330)},
        {"settled half, straight edges and a repeat",
         {{50, 50}, {50, 100}, {100, 100}, {100, 50}, {100, 0}, {50, 0}, {50, 0}}, 3},
        {"square with points along its edges",
         {{0, 0}, {25, 0}, {50, 0}, {100, 0}, {100, 30}, {100, 100}, {40, 100}, {0, 100}, {0, 60}}, 5},
        {"notch", {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}},
        {"blob of 4000", blob(4000, 5)},
        {"combs of 500 teeth", combs(500)},
        {"spiral of 3000", spiral(1500)},
    };
    constexpr int kSamples = 40;
    for (const Shape& shape : shapes) {
        Vector2dList counter(shape.points.rbegin(), shape.points.rend());
        for (const Vector2dList& polygon : {shape.points, counter}) {
            const Vector2dList triangles = Triangulator::triangulate(polygon);
            // A simple polygon of n true corners splits into n - 2 triangles. The square has 9
            // points, 5 of them along its edges, so 3 * (9 - 5 - 2) = 6 points, or two triangles.
            EXPECT_EQ(triangles.size(), 3 * (polygon.size() - shape.pointsOnNoCorner - 2)) << shape.name;
            EXPECT_NEAR(coveredArea(triangles), area(polygon), area(polygon) * 1e-5) << shape.name;
            EXPECT_TRUE(allCounterClockwise(triangles)) << shape.name;
            // Points that lie on no corner's grid: inside ones covered once, outside ones never.
            float left = polygon[0].x, right = left, bottom = polygon[0].y, top = bottom;
            for (const Vector2d& p : polygon) {
                left = std::min(left, p.x), right = std::max(right, p.x);
                bottom = std::min(bottom, p.y), top = std::max(top, p.y);
            }
            // Mismatches are gathered into one number, so a bad shape reports once instead of up
            // to 1600 times.
            int wrong = 0;
            for (int i = 0; i < kSamples; ++i) {
                for (int j = 0; j < kSamples; ++j) {
                    const double x = left + (right - left) * (i + 0.4142) / kSamples;
                    const double y = bottom + (top - bottom) * (j + 0.7321) / kSamples;
                    wrong += coverings(triangles, x, y) != int(insidePolygon(polygon, x, y));
                }
            }
            EXPECT_EQ(wrong, 0) << shape.name;
        }
    }
}

TEST(Triangulator, PolygonsThatCrossThemselvesStillGiveCounterClockwiseTriangles)
{
    // Crossing outlines have no single agreed interior, so neither the area nor the number of
    // triangles is checked here, just the winding. The whole-number coordinates from 0 to 99 also
    // let points repeat or line up.
    std::mt19937 random(9);
    Vector2dList scrambled;
    for (int k = 0; k < 300; ++k) scrambled.push_back({float(random() % 100), float(random() % 100)});
    const Vector2dList shapes[] = {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, scrambled};
    for (const Vector2dList& shape : shapes) {
        EXPECT_TRUE(allCounterClockwise(Triangulator::triangulate(shape))) << shape.size();
    }
}

TEST(FilledPolygon, FanCoversWhatTheTriangulatorCovers)
{
    // Pie slices large and small (up to the 800 points of a slow sweep), the settled right half
    // with a repeated corner, and the picture's rectangle: the fan from the first point covers
    // the same area as ear clipping, each triangle counter-clockwise.
    Vector2dList slow{{50, 50}};
    // Steps of 0.45 degrees make 800 * 0.45 = 360, so the last point comes back to the first, up
    // to rounding.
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
    // Held until after the loop, so the polygon's life does not hang on the pool.
    polygon->retain();
    for (const Vector2dList& shape : shapes) {
        // The same object takes every shape in turn, so triangles left over from the previous one
        // would show up as extra area.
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
    // Grows the caller's list after create(); the comparison with two points below would fail if
    // the bean referred to that list.
    round.push_back({9, 9});
    Vector2dList got = bean->getRoundPolygon();
    got.clear();
    EXPECT_EQ(bean->getRoundPolygon(), (Vector2dList{{1, 1}, {2, 2}}));
    EXPECT_EQ(bean->getRectPolygon(), rect);
    bean->release();
    engine::AutoreleasePool::drain();
}
