// The pictures a tiled button shows as touches and its enabling change them, and the rectangle
// it answers touches in.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ButtonRecorder.h"
#include "PictureFixture.h"
#include "engine/core/Ref.h"
#include "shell/TiledSpriteButton.h"

namespace {

using Calls = std::vector<std::string>;

class TiledButtonTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        // The count from new is given back once the Ref holds its own, which leaves the Ref as the
        // only owner. Without the release the recorder would never be freed.
        m_recorder = new ButtonRecorder();
        m_recorder->release(); // the Ref keeps it
    }

    /// A button at (100, 100) of 30x30 design units, 45x45 pixels on this screen.
    TiledSpriteButton* makeButton(bool withDisabledImage)
    {
        // The frame row.png yields three tiles and so a disabled image; pair.png cut 2 by 1 yields
        // two and leaves that image null.
        TiledSpriteButton* button = withDisabledImage
            ? TiledSpriteButton::create("sheet.plist", "row.png", {30, 30})
            : TiledSpriteButton::create("pair.png", 2, 1, {30, 30}, nullptr, nullptr);
        if (!button) return nullptr;
        button->setPosition({100, 100});
        m_recorder->watch(button, "b");
        return button;
    }

    // Steps: "down" and "up" inside the button, "upout" ends outside, "leave" is a move outside,
    // "cancel" the direct call, "disable" and "activate".
    static void run(TiledSpriteButton* button, const std::string& steps)
    {
        // The button covers 100 to 145 on both axes, so (120, 120) hits it and x = 300 misses it.
        const engine::Vec2 inside{120, 120};
        const engine::Vec2 outside{300, 120};
        std::istringstream words(steps);
        for (std::string step; words >> step;) {
            // The steps call the button directly and ignore its answers, so an "up" reaches it
            // even after a "leave" or a refused "down".
            if (step == "down") button->down(touchAt(inside));
            else if (step == "up") button->up(touchAt(inside));
            else if (step == "upout") button->up(touchAt(outside));
            else if (step == "leave") button->cancel(touchAt(outside));
            else if (step == "cancel") button->cancel();
            else if (step == "disable") button->disable();
            else if (step == "activate") button->activate();
            else FAIL() << "unknown step " << step;
        }
    }

    /// The images shown, in the order normal, selected, disabled.
    static std::string shown(TiledSpriteButton* button)
    {
        std::string names;
        auto add = [&](engine::Sprite* image, const char* name) {
            // An image counts as shown while it is a child of the button. Two attached at once
            // give both names, as in "normal disabled".
            if (image && image->getParent() == button) names += names.empty() ? name : std::string(" ") + name;
        };
        add(button->getNormalImage(), "normal");
        add(button->getSelectedImage(), "selected");
        add(button->getDisabledImage(), "disabled");
        return names;
    }

    engine::Ref<ButtonRecorder> m_recorder;
};

// A row holds the steps, the kind of button, the images attached at the end and the calls the
// recorder got, in order.
struct StateCase {
    const char* steps;
    bool withDisabledImage;
    const char* shown;
    Calls calls;
};

// A disabled button takes no touches, so "disable down up" records nothing. With two tiles there
// is no picture to change to: "down disable" keeps the selected one. An up outside reports
// nothing, while "down leave up" still reports the up although the picture had gone back to
// normal. One activate undoes two disables. The direct cancel() attaches the normal image even
// when disabled, so "disable cancel" shows two.
const StateCase kStates[] = {
    {"", true, "normal", {}},
    {"down", true, "selected", {"down b"}},
    {"down up", true, "normal", {"down b", "up b"}},
    {"down upout", true, "normal", {"down b"}},
    {"down leave", true, "normal", {"down b"}},
    {"down leave up", true, "normal", {"down b", "up b"}},
    {"disable", true, "disabled", {}},
    {"down disable", true, "disabled", {"down b"}},
    {"disable activate", true, "normal", {}},
    {"disable down up", true, "disabled", {}},
    {"disable down leave", true, "disabled", {}},
    {"disable cancel", true, "normal disabled", {}},
    {"activate", true, "normal", {}},
    {"disable disable activate", true, "normal", {}},
    {"disable", false, "normal", {}},
    {"disable down", false, "normal", {}},
    {"down disable", false, "selected", {"down b"}},
    {"down disable activate up", false, "normal", {"down b", "up b"}},
};

// GoogleTest finds this overload through the namespace of StateCase and prints the steps in place
// of the raw bytes of the row.
void PrintTo(const StateCase& row, std::ostream* out)
{
    *out << '"' << row.steps << '"' << (row.withDisabledImage ? " three tiles" : " two tiles");
}

class TiledButtonStates : public TiledButtonTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(TiledButtonStates, ShowTheirPictureAndCallTheirTarget)
{
    const StateCase& row = GetParam();
    TiledSpriteButton* button = makeButton(row.withDisabledImage);
    ASSERT_NE(button, nullptr);
    run(button, row.steps);
    EXPECT_EQ(shown(button), row.shown);
    EXPECT_EQ(m_recorder->calls, row.calls);
}

// Test names must be unique and made of letters, digits and underscores. The suffix separates rows
// with equal steps, such as "disable" with three tiles and with two, and the empty row becomes
// "idle".
std::string stateName(const ::testing::TestParamInfo<StateCase>& info)
{
    std::string name = *info.param.steps ? info.param.steps : "idle";
    for (char& c : name) c = c == ' ' ? '_' : c;
    return name + (info.param.withDisabledImage ? "_three_tiles" : "_two_tiles");
}

INSTANTIATE_TEST_SUITE_P(Touches, TiledButtonStates, ::testing::ValuesIn(kStates), stateName);

TEST_F(TiledButtonTest, EveryImageTakesTheScaledDesignSize)
{
    TiledSpriteButton* button = makeButton(true);
    ASSERT_NE(button, nullptr);
    // 30 design units times this screen's factor of 1.5 are 45 pixels.
    EXPECT_EQ(button->getContentSize(), (engine::Size{45, 45}));
    for (engine::Sprite* image : {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()}) {
        EXPECT_EQ(image->getContentSize(), (engine::Size{45, 45}));
        EXPECT_EQ(image->getPosition(), (engine::Vec2{0, 0}));
    }
    EXPECT_EQ(makeButton(false)->getDisabledImage(), nullptr);
}

TEST_F(TiledButtonTest, AtTheNaturalSizeTheButtonIsAsLargeAsATile)
{
    // A zero size keeps the natural one, here a single 30x20 tile of the grid and not the whole
    // picture.
    TiledSpriteButton* button = TiledSpriteButton::create("grid.png", 3, 2, {0, 0}, nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), (engine::Size{30, 20}));
}

TEST_F(TiledButtonTest, APictureOfOneTileMakesNoButton)
{
    // A button needs a normal and a selected tile, so a cut that gives one tile makes create
    // return null.
    EXPECT_EQ(TiledSpriteButton::create("pair.png", 1, 1, {30, 30}, nullptr, nullptr), nullptr);
}

TEST_F(TiledButtonTest, TheRectangleFollowsTheParentAndIncludesItsBorders)
{
    engine::Node* parent = engine::Node::create();
    TiledSpriteButton* button = makeButton(true);
    parent->addChild(button);
    parent->setPosition({10, 20});
    // The rectangle is in world coordinates: the parent's (10, 20) plus the button's (100, 100).
    EXPECT_EQ(button->rect(), (engine::Rect{110, 120, 45, 45}));
    EXPECT_TRUE(button->containsPoint({110, 120}));
    // The far corner is 110 + 45 = 155 and 120 + 45 = 165, and it still counts as inside; half a
    // pixel further does not.
    EXPECT_TRUE(button->containsPoint({155, 165}));
    EXPECT_FALSE(button->containsPoint({155.5f, 165}));
    parent->setPosition({0, 0});
    // This point lay left of the old edge at 110. It hits now because the rectangle is worked out
    // from the parent's current position.
    EXPECT_TRUE(button->containsPoint({105, 105}));
}

TEST_F(TiledButtonTest, AButtonOfAMissingPictureStillTakesTouches)
{
    ::testing::internal::CaptureStderr();
    TiledSpriteButton* button = TiledSpriteButton::create("absent.png", 2, 1, {30, 30}, nullptr, nullptr);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(countLines(errors), 1) << errors;
    button->setPosition({100, 100});
    // The touch area comes from the requested size and not from the picture, so the button still
    // answers.
    EXPECT_TRUE(button->down(touchAt({120, 120})));
    stepFrames(1);
}

TEST_F(TiledButtonTest, RemovalReleasesTheImages)
{
    engine::Node* parent = engine::Node::create();
    TiledSpriteButton* button = makeButton(true);
    parent->addChild(button);
    // This Ref keeps the image alive after the button lets go, so that its count can still be
    // read. Its own share is in both readings, and the drop comes from the removal alone.
    engine::Ref<engine::Sprite> selected = button->getSelectedImage();
    const unsigned held = selected->refCount();
    button->removeFromParentAndCleanup(true);
    EXPECT_LT(selected->refCount(), held);
}

} // namespace
