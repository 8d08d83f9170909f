// Tiles cut row by row from the top-left, sizing to design sizes, sheets and frames.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PictureFixture.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

using Rects = std::vector<engine::Rect>;

// Comparing the whole list checks the number of tiles, their order and their place in the texture
// at once.
Rects rectsOf(const SpriteUtility::Sprites& tiles)
{
    Rects rects;
    for (const auto& tile : tiles) rects.push_back(tile->getTextureRect());
    return rects;
}

// One cut and the texture rectangles expected from it, in pixels. A null sheet selects
// initFromFile, a named one initFromPlist.
struct CutCase {
    const char* name;
    const char* sheet; // null: an image file
    const char* picture;
    int columns;
    int rows;
    Rects tiles;
};

// Tile i lies in column i % columns and row i / columns: in the 3 by 2 grid of 30x20 tiles, tile 4
// starts at (30, 20). A sheet frame adds its own origin, so the tiles of row.png start at (10, 5)
// and step 30 to the right. No columns or no rows gives an empty list.
const CutCase kCuts[] = {
    {"TwoByOne", nullptr, "pair.png", 2, 1, {{0, 0, 45, 45}, {45, 0, 45, 45}}},
    {"ThreeByTwo", nullptr, "grid.png", 3, 2,
     {{0, 0, 30, 20}, {30, 0, 30, 20}, {60, 0, 30, 20}, {0, 20, 30, 20}, {30, 20, 30, 20}, {60, 20, 30, 20}}},
    {"SheetFrame", "sheet.plist", "row.png", 3, 1, {{10, 5, 30, 30}, {40, 5, 30, 30}, {70, 5, 30, 30}}},
    {"NoColumns", nullptr, "pair.png", 0, 1, {}},
    {"NoRows", "sheet.plist", "row.png", 3, 0, {}},
};

class TileCut : public PictureTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(TileCut, GivesTilesRowByRowFromTheTopLeft)
{
    const CutCase& cut = GetParam();
    SpriteUtility::Sprites tiles = cut.sheet ? SpriteUtility::initFromPlist(cut.sheet, cut.picture, cut.columns, cut.rows)
                                             : SpriteUtility::initFromFile(cut.picture, cut.columns, cut.rows);
    EXPECT_EQ(rectsOf(tiles), cut.tiles);
    for (const auto& tile : tiles) EXPECT_NE(tile->getTexture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pictures, TileCut, ::testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.name); });

using SpriteUtilityTest = PictureTest;

TEST_F(SpriteUtilityTest, APartOfATileIsRelativeToTheTile)
{
    // Tile 4 starts at (30, 20), so a part at (5, 2) within it starts at (35, 22) in the texture.
    // The sheet frame below starts at (10, 5), and its part at (1, 2) lands on (11, 7).
    engine::Sprite* second = SpriteUtility::initFromFile("grid.png", 3, 2)[4];
    engine::Sprite* part = SpriteUtility::initFromSprite(second, {5, 2, 10, 8});
    EXPECT_EQ(part->getTextureRect(), (engine::Rect{35, 22, 10, 8}));
    EXPECT_EQ(SpriteUtility::initFromPlist("sheet.plist", "row.png", {1, 2, 3, 4})->getTextureRect(),
              (engine::Rect{11, 7, 3, 4}));
}

TEST_F(SpriteUtilityTest, ADesignSizeIsScaledByTheScreenHeight)
{
    engine::Sprite* tile = SpriteUtility::initFromFile("pair.png", 2, 1)[0];
    // On this screen 20 design units become 30 pixels, a factor of 1.5. The tile is 45 pixels
    // wide, so its scale becomes 30 / 45 while the content size reports the 30.
    SpriteUtility::sizeSpriteProp(tile, {20, 20});
    EXPECT_EQ(tile->getContentSize(), (engine::Size{30, 30}));
    EXPECT_FLOAT_EQ(tile->getScaleX(), 30.0f / 45);
    EXPECT_FLOAT_EQ(tile->getScaleY(), 30.0f / 45);
    EXPECT_EQ(tile->getAnchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(tile->getTexture()->getFilter(), engine::TextureFilter::Smooth);
}

TEST_F(SpriteUtilityTest, TheNaturalSizeKeepsTheScaleAndPixelates)
{
    engine::Sprite* tile = SpriteUtility::initFromFile("pair.png", 2, 1)[0];
    // Scale and anchor are moved off their usual values first, to tell what sizing leaves alone
    // (the scale) from what it sets again (the anchor).
    tile->setScale(2);
    tile->setAnchorPoint({0.5f, 0.5f});
    // A size of zero asks for the natural size: the tile stays at 45x45 and no design scaling is
    // applied.
    SpriteUtility::sizeSpriteProp(tile, {0, 0});
    EXPECT_EQ(tile->getScaleX(), 2);
    EXPECT_EQ(tile->getContentSize(), (engine::Size{45, 45}));
    EXPECT_EQ(tile->getAnchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(tile->getTexture()->getFilter(), engine::TextureFilter::Pixelated);
}

TEST_F(SpriteUtilityTest, WidthHeightAndNodeSizeWorkOnAnyNode)
{
    engine::Node* node = engine::Node::create();
    node->setContentSize({100, 40});
    // The setters change the scale and not the content size: 50 / 100 gives 0.5 across and 80 / 40
    // gives 2 down.
    SpriteUtility::setWidth(node, 50);
    SpriteUtility::setHeight(node, 80);
    EXPECT_EQ(node->getScaleX(), 0.5f);
    EXPECT_EQ(node->getScaleY(), 2.0f);
    EXPECT_EQ(SpriteUtility::sizeNode(node), (engine::Size{200, 20}));
}

TEST_F(SpriteUtilityTest, TheSameSheetTwiceInARowIsLoadedOnce)
{
    SpriteUtility::initPlist("sheet.plist");
    // The frames are dropped without the utility knowing. If the second call loaded the sheet
    // again, row.png would be back in the cache; the null shows that the remembered name made it
    // skip the load. Whoever empties the cache must therefore clear currentPlist too, as
    // BattleTest::SetUp does.
    engine::SpriteFrameCache::instance().removeAllSpriteFrames();
    ::testing::internal::CaptureStderr();
    SpriteUtility::initPlist("sheet.plist");
    EXPECT_EQ(engine::SpriteFrameCache::instance().spriteFrameByName("row.png"), nullptr);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(SpriteUtility::currentPlist, "sheet.plist");
}

TEST_F(SpriteUtilityTest, AnimationFramesComeFromTheWholeTexture)
{
    engine::Texture2D* texture = engine::TextureCache::instance().addImage("grid.png");
    SpriteUtility::Frames frames = SpriteUtility::initSpriteFrames(texture, 3, 2);
    // The checks below index up to 5, so a shorter list has to end the test here.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[1]->getRect(), (engine::Rect{30, 0, 30, 20}));
    EXPECT_EQ(frames[5]->getRect(), (engine::Rect{60, 20, 30, 20}));
    EXPECT_EQ(frames[5]->getTexture(), texture);
}

TEST_F(SpriteUtilityTest, NineSliceFramesAreAnchoredAtTheCorner)
{
    engine::Scale9Sprite* panel = SpriteUtility::initScale9Sprite("sheet.plist", "row.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getAnchorPoint(), (engine::Vec2{0, 0}));
}

TEST_F(SpriteUtilityTest, AMissingPictureIsNamedOnceAndSizesWithoutBreaking)
{
    ::testing::internal::CaptureStderr();
    SpriteUtility::Sprites tiles = SpriteUtility::initFromFile("absent.png", 2, 1);
    // The second request for the same missing file must add no line to the captured errors.
    SpriteUtility::initFromFile("absent.png", 2, 1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(errors), 1) << errors;
    EXPECT_NE(errors.find("absent.png"), std::string::npos) << errors;

    // A missing picture still gives as many tiles as were asked for, so callers can index the list
    // as usual.
    ASSERT_EQ(tiles.size(), 2u);
    SpriteUtility::sizeSpriteProp(tiles[0], {20, 20});
    EXPECT_EQ(tiles[0]->getContentSize(), (engine::Size{30, 30}));
    // The content size still takes the scaled 30, but without a picture there is no tile width to
    // divide it by, and the scale stays 1.
    EXPECT_EQ(tiles[0]->getScaleX(), 1);
}

} // namespace
