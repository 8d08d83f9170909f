// Labels in the game's font with their localized texts.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ShellFiles.h"
#include "engine/services/FileUtils.h"
#include "shell/FontUtility.h"
#include "shell/LocalizedString.h"
#include "support/HeadlessFixture.h"

namespace {

// Makes labels from a temporary resource folder that holds a copy of the real font and a strings
// file of two texts, so the expected words do not depend on the packaged texts. SetUp fills the
// folder before pointing the file lookup at it, and the strings are reset at both ends of a test
// because they belong to this folder. The format cases need neither folder nor engine and run
// without the fixture.
class FontUtilityTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        std::filesystem::create_directories(m_resources.path() / "font");
        std::filesystem::copy_file(std::filesystem::path(STONEWATCH_RESOURCES_DIR) / FontUtility::kFontFile,
                                   m_resources.path() / FontUtility::kFontFile);
        // The key "field.absent" must stay out of this file: the update test relies on it having
        // no text.
        writeResource(m_resources, "en.lproj/Localizable.strings",
                      "\"menu.paused\" = \"Paused\";\n\"field.format.colon\" = \"Coins: %s\";\n");
        engine::FileUtils::setResourceRoot(m_resources.path().string());
        resetLocalizedStrings();
    }
    // Undoes SetUp in reverse, the strings first and the headless base last.
    void TearDown() override
    {
        resetLocalizedStrings();
        HeadlessTest::TearDown();
    }

    TempFolder m_resources;
};

TEST_F(FontUtilityTest, ALabelShowsTheTextOfItsKeyFromItsCorner)
{
    engine::Label* label = FontUtility::create("menu.paused", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Paused");
    EXPECT_EQ(label->getAnchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_EQ(label->getParent(), nullptr);
}

TEST_F(FontUtilityTest, UpdateFillsTheLocalizedFormat)
{
    engine::Label* label = FontUtility::create("menu.paused", 20);
    FontUtility::update(label, "field.format.colon", "120");
    EXPECT_EQ(label->getString(), "Coins: 120");
    // A key without a text empties the label instead of leaving the earlier words or showing the
    // key.
    FontUtility::update(label, "field.absent", "120");
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(FontUtility::create("field.absent", 20)->getString(), "");
}

struct FormatCase {
    const char* text;
    const char* result;
};

// Localized texts are data: a placeholder the code does not fill must not reach printf.
TEST(FontUtilityFormat, FillsOnlyStringPlaceholders)
{
    // The values are "a" and "b" in each row. A third placeholder becomes empty, which leaves the
    // trailing space in "a b ", and a value too many is ignored. "%%" turns into one percent sign,
    // while other sequences and a lone percent sign at the end stay as written.
    const FormatCase cases[] = {
        {"%s", "a"},
        {"%s and %s", "a and b"},
        {"%s %s %s", "a b "},
        {"100%% %s", "100% a"},
        {"%d %n %x", "%d %n %x"},
        {"ends with %", "ends with %"},
        {"", ""},
    };
    for (const FormatCase& row : cases) EXPECT_EQ(FontUtility::format(row.text, {"a", "b"}), row.result) << row.text;
}

} // namespace
