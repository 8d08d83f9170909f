/*
 * Checks the SAX parser by recording its callbacks as one compact string, so order, nesting,
 * attributes and decoded text are compared at once. A parser is first given its encoding with
 * init(), then a delegator if events are wanted, and then a text or a file. Parse errors are
 * compared by their line prefix only, which leaves the wording after it open.
 */
#include "engine/services/SaxParser.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/engine/TempFolder.h"

using engine::SaxParser;

namespace {

/// Writes the events as a compact trace: "<a x=1>text</a>".
class Recorder : public engine::SaxDelegator {
public:
    void startElement(const char* name, const char** attributes) override
    {
        trace += '<';
        trace += name;
        // Names and values alternate up to a null pointer: for x=1 the array is "x", "1", null,
        // hence the step of two.
        for (const char** pair = attributes; *pair; pair += 2) {
            trace += ' ' + std::string(pair[0]) + '=' + pair[1];
        }
        trace += '>';
    }
    void endElement(const char* name) override { trace += "</" + std::string(name) + '>'; }
    // The length bounds the text, so no terminating zero is relied on. Appending gives the same
    // trace whether a run of text comes in one call or in several.
    void textHandler(const char* text, int length) override { trace.append(text, length); }

    std::string trace;
};

struct ParseRun {
    bool ok;
    std::string trace;
    std::string error;
};

ParseRun parseText(const std::string& text)
{
    Recorder recorder;
    SaxParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&recorder);
    const bool ok = parser.parseText(text);
    // The trace is returned after a failure too; it is copied because the recorder ends with this
    // function.
    return {ok, recorder.trace, parser.lastError()};
}

} // namespace

TEST(SaxParser, AcceptsOnlyUtf8)
{
    SaxParser parser;
    EXPECT_TRUE(parser.init("UTF-8"));
    EXPECT_TRUE(parser.init("utf-8"));
    EXPECT_FALSE(parser.init("ISO-8859-1"));
    EXPECT_FALSE(parser.init(""));
    EXPECT_FALSE(parser.init(nullptr));
    // The last init() failed, so even a well-formed document is refused, although earlier calls
    // had succeeded.
    EXPECT_FALSE(parser.parseText("<a/>"));
}

TEST(SaxParser, ReportsNestedElementsAttributesInOrderAndDecodedText)
{
    // The empty element must give both a start and an end event, and &#233; must arrive as the two
    // UTF-8 bytes c3 a9.
    const ParseRun run = parseText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<enemies version=\"2\"><enemy name=\"walker\" life=\"10\" speed=\"1.5\">"
        "<bullet/>a &amp; b &lt;c&gt; &#233;</enemy></enemies>");
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.trace, "<enemies version=2><enemy name=walker life=10 speed=1.5>"
                         "<bullet></bullet>a & b <c> \xc3\xa9</enemy></enemies>");
    EXPECT_EQ(run.error, "");
}

TEST(SaxParser, MalformedTextFailsWithItsLine)
{
    struct Case {
        const char* text;
        const char* errorStart;
    };
    const Case cases[] = {
        {"", "line 1: "},
        {"<a>\n<b>\n</a>", "line 3: "},
        {"<a>\n<b", "line 2: "},
        {"<a x='1' x='2'/>", "line 1: "},
        {"<a/><b/>", "line 1: "},
        {"<a>&unknown;</a>", "line 1: "},
    };
    for (const Case& c : cases) {
        const ParseRun run = parseText(c.text);
        EXPECT_FALSE(run.ok) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(run.error.rfind(c.errorStart, 0), 0u) << c.text << " -> " << run.error;
        EXPECT_GT(run.error.size(), std::string(c.errorStart).size()) << "message after the line";
    }
}

TEST(SaxParser, ParsesFilesAndNamesAFileItCannotRead)
{
    TempFolder folder;
    const std::string path = folder.file("config.xml");
    TempFolder::write(path, "<root><item id=\"1\"/></root>");
    Recorder recorder;
    SaxParser parser;
    ASSERT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&recorder);
    ASSERT_TRUE(parser.parse(path)) << parser.lastError();
    EXPECT_EQ(recorder.trace, "<root><item id=1></item></root>");

    const std::string missing = folder.file("missing.xml");
    EXPECT_FALSE(parser.parse(missing));
    EXPECT_EQ(parser.lastError(), "cannot read " + missing);

    // The same parser goes on after a failed read and must report the new error, not the old one.
    TempFolder::write(path, "<root>");
    EXPECT_FALSE(parser.parse(path));
    EXPECT_EQ(parser.lastError().rfind("line 1: ", 0), 0u) << parser.lastError();
}

TEST(SaxParser, ChecksWellFormednessWithoutADelegator)
{
    SaxParser parser;
    ASSERT_TRUE(parser.init("UTF-8"));
    EXPECT_TRUE(parser.parseText("<a><b/></a>"));
    EXPECT_FALSE(parser.parseText("<a><b></a>"));
}
