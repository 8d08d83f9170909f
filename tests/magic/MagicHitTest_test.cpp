/*
 * Two tables of positions check when a circle meets a line segment and when it meets the edges of
 * a box. Merely touching is a miss in both. The inside is treated differently: a segment wholly
 * within the circle is a hit, but a small circle wholly within the box is not, because just the
 * box's edges count.
 */
#include <gtest/gtest.h>

#include "magic/Magic.h"

using engine::Rect;
using engine::Vec2;

// A hit needs some point of the segment nearer than 10 to the centre. The rows that stop or start
// at (11, 0) lie on a line through the centre, so they would fail if the endless line were tested.
// The segment from (2, 2) to (2, 2) has no direction and is judged as a point.
TEST(MagicHitTest, SegmentAgainstCircle)
{
    struct Row {
        const char* what;
        Vec2 a, b;
        bool hits;
    };
    // Circle of radius 10 at the origin.
    const Row rows[] = {
        {"tangent from above", {-20, 10}, {20, 10}, false},
        {"just inside the tangent", {-20, 9.9f}, {20, 9.9f}, true},
        {"crosses through the centre", {-20, 0}, {20, 0}, true},
        {"starts inside, points away", {5, 0}, {30, 0}, true},
        {"ends inside", {30, 0}, {5, 0}, true},
        {"ends on the circle", {30, 0}, {10, 0}, false},
        {"short of the circle", {30, 0}, {11, 0}, false},
        {"points away from outside", {11, 0}, {30, 0}, false},
        {"wholly inside", {-1, -1}, {1, 1}, true},
        {"a point inside", {2, 2}, {2, 2}, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Magic::intersectsCircleLine({0, 0}, 10, row.a, row.b), row.hits) << row.what;
    }
}

TEST(MagicHitTest, CircleAgainstBoxEdges)
{
    struct Row {
        const char* what;
        Vec2 center;
        float radius;
        bool hits;
    };
    // Corners are measured by true distance: from (95, 45) to the corner (100, 50) is about 7.07,
    // so a radius of 8 reaches it. From (120, 60) the nearest edge is 10 away, so a radius of 5
    // meets none.
    const Rect box(100, 50, 40, 20); // edges x 100..140, y 50..70
    const Row rows[] = {
        {"tangent to the left edge", {90, 60}, 10, false},
        {"over the left edge", {91, 60}, 10, true},
        {"tangent to the top edge", {120, 80}, 10, false},
        {"reaching a corner", {95, 45}, 8, true},
        {"enclosing the whole box", {120, 60}, 100, true},
        {"small, wholly inside the box", {120, 60}, 5, false},
        {"far away", {300, 300}, 10, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Magic::intersectsBox(row.center, row.radius, box), row.hits) << row.what;
    }
}
