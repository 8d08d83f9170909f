/*
 * Draws a nine-part panel without a visible window and checks it by reading back a screenshot. Its
 * source picture has nine cells of different colours, so a probed pixel tells which cell was drawn
 * there. A second test checks that a panel without a frame costs no draw call.
 */
#include <gtest/gtest.h>

#include "support/HeadlessFixture.h"
#include "engine/PictureFile.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// A 9 x 9 picture of nine 3 x 3 cells, each its own colour: row-major from the top-left.
Color4B cellColor(int column, int row)
{
    // Red tells the column and green the row: cell (2, 1) is 240, 140, 200.
    return {std::uint8_t(40 + 100 * column), std::uint8_t(40 + 100 * row), 200, 255};
}

class Scale9SpriteTest : public HeadlessTest {
protected:
    SpriteFrame* nineCells()
    {
        const auto path = dataDir() / "nine.png";
        picture_file::write(path, 9, 9, [](int x, int y) { return cellColor(x / 3, y / 3); });
        Texture2D* texture = TextureCache::instance().addImage(path.string());
        // Sampling without smoothing keeps neighbouring cells from blending, so the probes can
        // compare colours exactly.
        texture->setAliasTexParameters();
        return SpriteFrame::create(texture, Rect(0, 0, 9, 9));
    }
};

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch)
{
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(nineCells());
    EXPECT_EQ(panel->getContentSize(), Size(9, 9));
    panel->setPreferredSize({90, 60});
    // Anchored at its bottom-left corner, the panel spans scene y 10 to 70, which in a window 320
    // high gives rows 250 to 309.
    panel->setAnchorPoint({0, 0});
    panel->setPosition(10, 10);
    Scene* scene = Scene::create();
    scene->addChild(panel);
    Director::instance().runWithScene(scene);
    const auto path = dataDir() / "nine-shot.png";
    ASSERT_TRUE(screenshot(path.string()));
    const auto pixels = picture_file::read(path);

    // The panel covers window columns 10..99 and rows 250..309 (top row first).
    struct Probe {
        int x, y, column, row;
    };
    // The 3-pixel corners take columns 10 to 12 and 97 to 99, so 13 and 96 are the first and last
    // columns of the stretched centre.
    const Probe probes[] = {
        {11, 251, 0, 0}, {98, 251, 2, 0}, {11, 308, 0, 2}, {98, 308, 2, 2}, // corners, 3 px each
        {13, 253, 1, 1}, {96, 306, 1, 1}, {55, 280, 1, 1},                 // the centre reaches them
        {55, 251, 1, 0}, {55, 308, 1, 2}, {11, 280, 0, 1}, {98, 280, 2, 1}, // edges
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pixels.at(p.x, p.y), cellColor(p.column, p.row)) << "at " << p.x << "," << p.y;
    // Columns 9 and 100 lie just outside and must still show the background.
    EXPECT_EQ(pixels.at(9, 280), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixels.at(100, 280), (Color4B{0, 0, 0, 255}));
}

TEST_F(Scale9SpriteTest, MissingFrameDrawsNothing)
{
    // An unknown name gives an empty panel and not null, so it can still be sized and added to a
    // scene.
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("no-such-panel.png");
    ASSERT_NE(panel, nullptr);
    panel->setPreferredSize({90, 60});
    Scene* scene = Scene::create();
    scene->addChild(panel);
    Director::instance().runWithScene(scene);
    stepFrames(1);
    EXPECT_EQ(Director::instance().lastFrameStats().drawCalls, 0);
}

} // namespace
