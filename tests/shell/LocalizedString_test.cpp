// The strings file as the game reads it, quirks included: the character before the first "="
// is dropped from the key, a carriage return stays at the end of its line, and the table keeps
// the first line of a key while the lookup that reads the file answers with the last.
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/services/FileUtils.h"
#include "shell/LocalizedString.h"
#include "ShellFiles.h"

namespace {

// A line of a strings file and what the parser makes of it; nullopt means that the line yields no
// entry. `name` becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct LineCase {
    const char* name;
    const char* line;
    std::optional<std::pair<std::string, std::string>> entry;
};

using Entry = std::pair<std::string, std::string>;

// The dropped character is normally the closing quote or a blank, but the bare `name` shrinks to
// "nam". With nothing before the "=", the key comes out as the whole line. Quotes and semicolons
// are stripped from the end of a text until another character stops it: the backslash in `say
// \"hi\"`, the remark, or the carriage return, which leaves `text";` in front of it.
const LineCase kLines[] = {
    {"QuotedWithBlanks", R"("menu.paused" = "Paused";)", Entry{"menu.paused", "Paused"}},
    {"QuotedWithoutBlanks", R"("menu.paused"="Paused";)", Entry{"menu.paused", "Paused"}},
    {"BareKeyLosesItsLastCharacter", "name=value", Entry{"nam", "value"}},
    {"SeparatorFirst", "=value", Entry{"=value", "value"}},
    {"Tabs", "\t\"a\"\t=\t\"b\";\t", Entry{"a", "b"}},
    {"FurtherSeparatorInText", R"("sum" = "1+1=2";)", Entry{"sum", "1+1=2"}},
    {"EscapedNewline", R"("two" = "first\nsecond";)", Entry{"two", "first\nsecond"}},
    {"BackslashBeforeQuoteIsNoEscape", R"("quote" = "say \"hi\"";)", Entry{"quote", "say \\\"hi\\"}},
    {"RemarkAfterSemicolonStays", R"("note" = "text"; // remark)", Entry{"note", "text\"; // remark"}},
    {"CarriageReturnKept", "\"crlf\" = \"text\";\r", Entry{"crlf", "text\";\r"}},
    {"DoubledQuotesAndSemicolons", R"(""key"" = ""text"";;)", Entry{"key", "text"}},
    {"CommentMarkerOnTheLine", R"("a" = "b"; /* remark */)", std::nullopt},
    {"OpeningMarker", "/* opening", std::nullopt},
    {"ClosingMarker", "closing */", std::nullopt},
    {"NoSeparator", "no separator here", std::nullopt},
    {"Empty", "", std::nullopt},
};

// GoogleTest finds this function through the namespace of LineCase and uses it to describe a row.
// PrintToString quotes the line and escapes its control characters, so tabs and carriage returns
// can be seen.
void PrintTo(const LineCase& row, std::ostream* out)
{
    *out << ::testing::PrintToString(std::string(row.line));
}

class LocalizedLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LocalizedLine, YieldsItsKeyAndText)
{
    // Comparing the optionals covers both outcomes: a line that must yield nothing fails if it
    // yields an entry.
    EXPECT_EQ(parseLocalizedLine(GetParam().line), GetParam().entry) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(StringsFile, LocalizedLine, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

class LocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table belongs to the process, so one left by an earlier test would answer instead of
        // this folder's file.
        resetLocalizedStrings();
        engine::FileUtils::setResourceRoot(m_resources.path().string());
    }
    void TearDown() override { resetLocalizedStrings(); }

    // Replaces the file but leaves the table alone, which lets a test see whether a lookup reads
    // the file again.
    void writeStrings(const std::string& content) { writeResource(m_resources, "en.lproj/Localizable.strings", content); }

    TempFolder m_resources;
};

TEST_F(LocalizedStringTest, ReadsEveryLineBetweenCommentMarkers)
{
    // Lines are judged one at a time. The two that hold a marker yield nothing, but the line
    // between them is read like any other, so a comment spanning lines does not hide its entries.
    writeStrings("/* Menus\n\"menu.paused\" = \"Paused\";\n*/\n\"field.max\" = \"MAX\";\n");
    EXPECT_EQ(localizedString("menu.paused"), "Paused");
    EXPECT_EQ(localizedString("field.max"), "MAX");
    EXPECT_EQ(localizedString("field.absent"), "");
}

TEST_F(LocalizedStringTest, FirstLookupAnswersTheLastLineOfAKeyThenTheTableKeepsTheFirst)
{
    writeStrings("\"twice\" = \"first\";\n\"twice\" = \"last\";\n");
    // The same call gives two answers: the first reads the file, the second finds the table
    // filled.
    EXPECT_EQ(localizedString("twice"), "last");
    EXPECT_EQ(localizedString("twice"), "first");
}

TEST_F(LocalizedStringTest, ReadsOnceAndKeepsTheTable)
{
    writeStrings("\"a\" = \"one\";\n");
    EXPECT_EQ(localizedString("a"), "one");
    // The new content is on disk, but the table already has an entry and is not read again.
    writeStrings("\"a\" = \"changed\";\n");
    EXPECT_EQ(localizedString("a"), "one");
}

TEST_F(LocalizedStringTest, AFileWithoutEntriesIsReadAgainOnEveryLookup)
{
    // A table without entries does not count as read, so the file written next is picked up
    // without a reset.
    writeStrings("/* nothing yet */\n");
    EXPECT_EQ(localizedString("a"), "");
    writeStrings("\"a\" = \"one\";\n");
    EXPECT_EQ(localizedString("a"), "one");
}

TEST_F(LocalizedStringTest, AMissingFileGivesEmptyTextsAndOneMessage)
{
    ::testing::internal::CaptureStderr();
    // No file is written in this test. Both lookups answer with an empty text, yet the error
    // output must hold a single line, naming the file.
    EXPECT_EQ(localizedString("menu.paused"), "");
    EXPECT_EQ(localizedString("menu.paused"), "");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(errors), 1) << errors;
    EXPECT_NE(errors.find("en.lproj/Localizable.strings"), std::string::npos) << errors;
}

} // namespace
