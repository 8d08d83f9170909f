/*
 * Checks the geometry and defaults of the rectangle, circle and line shapes, then what rectangles
 * look like once drawn. The first three tests only create shapes and read their getters. The last
 * one runs a scene, steps a frame and reads the pixels back from a screenshot.
 */
#include "support/HeadlessFixture.h"
#include "engine/PictureFile.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

#include "utils/Circle.h"
#include "utils/Line.h"
#include "utils/Rectangle.h"

using ShapesTest = HeadlessTest;

TEST_F(ShapesTest, RectangleSitsAtItsOriginWithVerticesInItsOwnCoordinates)
{
    Rectangle* rectangle = Rectangle::create({10, 20, 30, 5});
    EXPECT_EQ(rectangle->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(rectangle->getContentSize(), engine::Size(30, 5));
    EXPECT_EQ(rectangle->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_TRUE(rectangle->getIsSolid());
    EXPECT_EQ(rectangle->getColor(), (engine::Color4B{255, 255, 255, 255}));
    const engine::Vec2* v = rectangle->getVertices();
    // Vertices run from the origin corner along x first, then around the rectangle. They leave out
    // the position, which the node itself carries.
    EXPECT_EQ(v[0], engine::Vec2(0, 0));
    EXPECT_EQ(v[1], engine::Vec2(30, 0));
    EXPECT_EQ(v[2], engine::Vec2(30, 5));
    EXPECT_EQ(v[3], engine::Vec2(0, 5));

    rectangle->setRect({1, 2, 3, 4});
    EXPECT_EQ(rectangle->getPosition(), engine::Vec2(1, 2));
    // The corner opposite the origin equals the new size, (3, 4); with the origin added it would
    // be (4, 6).
    EXPECT_EQ(rectangle->getVertices()[2], engine::Vec2(3, 4));
}

// Despite its name, containsRect tests for overlap: a rectangle larger than this one and enclosing
// it also counts.
TEST_F(ShapesTest, RectangleOverlapCountsTouchingEdges)
{
    Rectangle* rectangle = Rectangle::create({0, 0, 10, 10});
    EXPECT_TRUE(rectangle->containsRect({10, 5, 4, 4}));   // shares an edge
    EXPECT_TRUE(rectangle->containsRect({-5, -5, 20, 20})); // encloses it
    // Starts half a unit beyond the right edge at 10, so nothing is shared.
    EXPECT_FALSE(rectangle->containsRect({10.5f, 0, 4, 4}));
    EXPECT_TRUE(rectangle->containsPoint({10, 10}));
    EXPECT_FALSE(rectangle->containsPoint({10, 10.5f}));
}

TEST_F(ShapesTest, CircleAndLineDefaults)
{
    Circle* circle = Circle::create();
    EXPECT_EQ(circle->getCenter(), engine::Vec2(0, 0));
    EXPECT_EQ(circle->getRadius(), 0);
    EXPECT_EQ(circle->getSegments(), 50u);
    EXPECT_EQ(circle->getAnchorPoint(), engine::Vec2(0, 0));

    Line* line = Line::create({0, 0}, {10, 10});
    EXPECT_EQ(line->getLineWidth(), 1);
    // The last argument is the width, which matches the getter only because the content scale is 1
    // on this screen.
    EXPECT_EQ(Line::create({0, 0}, {1, 1}, {1, 2, 3, 4}, 2)->getLineWidth(), 2); // content scale 1
}

TEST_F(ShapesTest, SolidRectangleFillsAndOutlinedOneTracesItsEdge)
{
    // The two rectangles have the same size but different colours and places, so each sample point
    // belongs to just one of them.
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Rectangle::create({10, 10, 40, 30}, {255, 0, 0, 255}));
    scene->addChild(Rectangle::create({100, 10, 40, 30}, {0, 0, 255, 255}, false));
    engine::Director::instance().runWithScene(scene);
    stepFrames(1);
    const auto path = dataDir() / "shapes.png";
    ASSERT_TRUE(screenshot(path.string()));
    const picture_file::Pixels pixels = picture_file::read(path);
    ASSERT_EQ(pixels.width, 480);
    // Picture rows count from the top, so in the 320 rows scene y 25 is row 294.
    const auto at = [&](int x, int y) { return pixels.at(x, 319 - y); }; // scene y is up
    // The centre of the solid rectangle, which spans 10 to 50 across and 10 to 40 up.
    EXPECT_EQ(at(30, 25), (engine::Color4B{255, 0, 0, 255}));
    // The outline's left edge lands on one of the pixel columns next to x = 100.
    EXPECT_TRUE(at(99, 25).b == 255 || at(100, 25).b == 255) << int(at(99, 25).b) << " " << int(at(100, 25).b);
    // The centre of the outlined rectangle must not be blue, which shows that its inside was left
    // unfilled.
    EXPECT_NE(at(120, 25).b, 255);
}
