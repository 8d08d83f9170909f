/*
 * Renders labels in a headless window and judges them by their size, their texture and the pixels
 * of a screenshot. The path is the same for the pixel tests: drawn() puts the label into a fresh
 * running scene, takes the picture and reads it back, and litExtent() reduces it to the bounds of
 * what is bright. Label positions count up from the window's bottom, picture rows count down from
 * its top.
 */
#include <gtest/gtest.h>

#include "support/HeadlessFixture.h"
#include "engine/PictureFile.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

const std::string kFont = "font/helveticaneueltstdbd.ttf";

// Columns and rows of the screenshot where something lit was drawn.
struct Extent {
    // The bounds are inclusive, and all four stay -1 when nothing was lit.
    int left = -1, right = -1, top = -1, bottom = -1;
};

Extent litExtent(const picture_file::Pixels& pixels)
{
    Extent e;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const Color4B c = pixels.at(x, y);
            // One channel of 128 or more makes a pixel lit, so the faint edges of glyphs do not
            // widen the extent.
            if (c.r < 128 && c.g < 128 && c.b < 128) continue;
            // The starting -1 is below every real column, so std::min alone would never leave it;
            // the first lit pixel sets left and top outright. std::max needs no such case.
            e.left = e.left < 0 ? x : std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = e.top < 0 ? y : std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    return e;
}

class LabelTest : public HeadlessTest {
protected:
    // Overrides the label's anchor, so a position set by the caller means its lower left corner.
    // Each call writes over the same picture file, which is why the pixels are returned and not
    // the path.
    picture_file::Pixels drawn(Label* label)
    {
        label->setAnchorPoint({0, 0});
        Scene* scene = Scene::create();
        scene->addChild(label);
        // Each picture shows only this scene, not the one of an earlier case.
        Director::instance().popToNothing();
        Director::instance().runWithScene(scene);
        const auto path = dataDir() / "label.png";
        EXPECT_TRUE(screenshot(path.string()));
        return picture_file::read(path);
    }
};

TEST_F(LabelTest, TextIsRenderedOncePerChange)
{
    Label* label = Label::create("Play", kFont, 24);
    const Size playSize = label->getContentSize();
    EXPECT_GT(playSize.width, 24);
    EXPECT_GT(playSize.height, 20);
    Texture2D* first = label->getTexture();
    ASSERT_NE(first, nullptr);

    label->setString("Play");
    // Comparing the texture pointers shows whether the text was rendered anew.
    EXPECT_EQ(label->getTexture(), first);

    label->setString("Play again");
    EXPECT_NE(label->getTexture(), first);
    EXPECT_GT(label->getContentSize().width, playSize.width);
    EXPECT_EQ(label->getContentSize().height, playSize.height);
    EXPECT_EQ(label->getString(), "Play again");

    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
    // The width of 480 shows that the whole window was captured and could be read. drawn() must
    // run before the next check, which asks about the frame it made: an empty label costs no draw
    // call.
    EXPECT_EQ(drawn(label).width, 480);
    EXPECT_EQ(Director::instance().lastFrameStats().drawCalls, 0);
}

TEST_F(LabelTest, TextSitsInsideItsBoxAsAligned)
{
    // Without a box a label is as wide as its text, which gives the expected left edges: (300 -
    // textWidth) / 2 when centred and 300 - textWidth at the right.
    const float textWidth = Label::create("Coins", kFont, 20)->getContentSize().width;
    const Size box(300, 100);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float left;  // expected first lit column
        float top;   // expected first lit row, from the box's top
    };
    // Glyphs leave a few pixels of bearing and line gap inside their box.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 0},
        {TextHAlignment::Center, TextVAlignment::Center, (box.width - textWidth) / 2, 38},
        {TextHAlignment::Right, TextVAlignment::Bottom, box.width - textWidth, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.h));
        Label* label = Label::create("Coins", kFont, 20, box, c.h, c.v);
        EXPECT_EQ(label->getContentSize(), box);
        // The window is 320 high, so the lower left corner is at y = 320 - 20 - 100 = 200 and the
        // top at 300, which is row 20 of the picture.
        label->setPosition(50, 320 - 20 - box.height); // the box's top-left at window (50, 20)
        const Extent lit = litExtent(drawn(label));
        EXPECT_NEAR(lit.left - 50, c.left, 4);
        EXPECT_NEAR(lit.top - 20, c.top, 8);
        EXPECT_LE(lit.right, 50 + int(box.width));
        EXPECT_LE(lit.bottom, 20 + int(box.height));
    }
}

TEST_F(LabelTest, LongTextWrapsAtTheBoxWidth)
{
    Label* line = Label::create("stone", kFont, 20);
    // A height of 0 lets the label grow downwards with its text. The width fits two words but not
    // the space between them, so five words need three lines or more.
    Label* wrapped = Label::create("stone stone stone stone stone", kFont, 20, Size(line->getContentSize().width * 2, 0));
    EXPECT_EQ(wrapped->getContentSize().width, line->getContentSize().width * 2);
    EXPECT_GE(wrapped->getContentSize().height, 3 * line->getContentSize().height - 1);
}

TEST_F(LabelTest, FontColourTintsTheGlyphs)
{
    Label* label = Label::create("W", kFont, 40);
    label->setFontColor({255, 200, 0});
    const auto pixels = drawn(label);
    const Extent lit = litExtent(pixels);
    // With nothing lit the loops below would run from -1 and ask for a pixel outside the picture.
    ASSERT_GE(lit.left, 0);
    bool sawGold = false;
    for (int y = lit.top; y <= lit.bottom; ++y)
        for (int x = lit.left; x <= lit.right; ++x) {
            const Color4B c = pixels.at(x, y);
            // The tint has no blue, so neither full nor partly covered pixels may show some.
            EXPECT_EQ(c.b, 0);
            // Pixels at a glyph's edge are darker than the tint; one that is fully covered is
            // enough to prove the colour.
            sawGold = sawGold || (c.r == 255 && c.g == 200);
        }
    EXPECT_TRUE(sawGold);
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabel)
{
    Label* label = Label::create("Play", "font/no-such-font.ttf", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size());
    // Changing the text afterwards must cope with the missing font too and still draw nothing.
    label->setString("Again");
    EXPECT_EQ(litExtent(drawn(label)).left, -1);
}

} // namespace
