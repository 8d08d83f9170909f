/*
 * Checks what is delivered around the program: the manual page, the desktop entry, the metainfo
 * and the installed tree. Other programs do most of the work through runProgram, and the tests
 * judge their exit status and output. A test whose tool is not installed is skipped. For the
 * manual page, the help text and the page are parsed into maps of the same form, so that one
 * comparison covers every option, its value and its meaning.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "engine/PictureFile.h"
#include "engine/TempFolder.h"

namespace {

const std::string kProgram = STONEWATCH_PROGRAM;
const std::filesystem::path kPackaging = STONEWATCH_PACKAGING_DIR;
const std::filesystem::path kPackagingBuild = STONEWATCH_PACKAGING_BUILD_DIR;
// The stem of the desktop entry's, the metainfo's and the icons' file names.
const std::string kAppId = "org.stonewatch.Stonewatch";

bool installed(const std::string& tool)
{
    // "command -v" is built into the shell, so it has to run through sh. The name goes into the
    // command line unquoted and must be a plain word.
    return runProgram("/bin/sh", {"-c", "command -v " + tool}).status == 0;
}

std::string readFile(const std::filesystem::path& path)
{
    // A file that can't be opened gives an empty string, not an error.
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string collapseBlanks(const std::string& text)
{
    // Line breaks count as blanks too. After this step at most one blank is left at either end,
    // which the next one removes.
    std::string result = std::regex_replace(text, std::regex(R"(\s+)"), " ");
    result = std::regex_replace(result, std::regex(R"(^ | $)"), "");
    return result;
}

// Option → its value's name and meaning, as --help prints them: "  --name VALUE   meaning",
// a meaning running on over indented lines.
std::map<std::string, std::string> helpOptions(const std::string& help)
{
    std::map<std::string, std::string> options;
    // A value follows its option after exactly one blank, while a meaning without a value needs at
    // least two. Otherwise the first word of the meaning would be taken for the value's name.
    static const std::regex kOption(R"(^  (--[a-z-]+)( [A-Za-z.|]+)?\s+(.*)$)");
    std::string current;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, kOption)) {
            current = match[1];
            // The bar separates value and meaning: "FILE.png | meaning" with a value, "| meaning"
            // without one.
            options[current] = collapseBlanks(match[2].str() + " | " + match[3].str());
        } else if (!current.empty() && line.rfind("      ", 0) == 0) {
            options[current] = collapseBlanks(options[current] + " " + line);
        } else {
            // A blank line or a heading ends the option, so indented text further down isn't added
            // to it.
            current.clear();
        }
    }
    return options;
}

// The same from the page's OPTIONS section: ".TP", then ".B --name" or ".BI --name \" VALUE\"",
// then the meaning up to the next request.
std::map<std::string, std::string> pageOptions(const std::string& page)
{
    std::map<std::string, std::string> options;
    // The page writes its hyphens as "\-"; they are made plain first so that the option names
    // match those of the help.
    const std::string unescaped = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    const auto begin = unescaped.find(".SH OPTIONS");
    // The search starts one character later so as not to find the OPTIONS heading itself. If no
    // section follows, the length becomes so large that substr takes the rest of the page.
    const auto end = unescaped.find(".SH", begin + 1);
    std::istringstream lines(unescaped.substr(begin, end - begin));
    // The optional group takes the value's name without its quotes and leading blank. For an
    // option set with ".B" it stays empty.
    static const std::regex kOption(R"re(^\.BI? (--[a-z-]+)(?: " ([A-Za-z.|]+)")?$)re");
    std::string current;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, kOption)) {
            current = match[1];
            // Ends with the bar alone; the lines that follow add the meaning, which gives the same
            // form as helpOptions.
            options[current] = collapseBlanks(match[2].str() + " |");
        } else if (!current.empty() && !line.empty() && line[0] != '.') {
            options[current] = collapseBlanks(options[current] + " " + line);
        } else {
            // Any request ends the option, including the ".TP" before the next one.
            current.clear();
        }
    }
    return options;
}

TEST(ManualPage, SaysWhatHelpSays)
{
    const ProgramResult help = runProgram(kProgram, {"--help"});
    ASSERT_EQ(help.status, 0);
    const auto fromHelp = helpOptions(help.out);
    const auto fromPage = pageOptions(readFile(kPackagingBuild / "stonewatch.6"));
    // Two empty maps would be equal, so this makes sure that the parser found options at all.
    EXPECT_GE(fromHelp.size(), 10u);
    EXPECT_EQ(fromPage, fromHelp);
}

TEST(ManualPage, RendersWithoutWarnings)
{
    if (!installed("man")) GTEST_SKIP() << "man is not installed";
    // Pager, width and locale are fixed so that the output doesn't depend on the settings of
    // whoever runs the tests. With cat as pager, the page goes straight to the output.
    const ProgramResult run = runProgram("/usr/bin/env",
                                         {"man", "--warnings", "-l", (kPackagingBuild / "stonewatch.6").string()},
                                         {"MANPAGER=cat", "MANWIDTH=80", "LC_ALL=C.UTF-8"});
    EXPECT_EQ(run.status, 0);
    // Formatting warnings go to the error output and need not change the status, so it has to be
    // empty as well.
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("--screenshot FILE.png"), std::string::npos);
}

TEST(DesktopEntry, Validates)
{
    if (!installed("desktop-file-validate")) GTEST_SKIP() << "desktop-file-utils is not installed";
    const ProgramResult run = runProgram("/usr/bin/env",
                                         {"desktop-file-validate", (kPackaging / (kAppId + ".desktop")).string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // A remark that leaves the status at 0 must fail the test too.
    EXPECT_EQ(run.out + run.err, "");
}

TEST(Metainfo, ValidatesWithAndWithoutScreenshots)
{
    if (!installed("appstreamcli")) GTEST_SKIP() << "appstream is not installed";
    for (const std::string& name : {kAppId + ".metainfo.xml", std::string("with-screenshots.metainfo.xml")}) {
        // Validation stays off the network, so the result doesn't depend on a connection.
        const ProgramResult run = runProgram(
            "/usr/bin/env", {"appstreamcli", "validate", "--no-net", "--no-color", (kPackagingBuild / name).string()});
        EXPECT_EQ(run.status, 0) << name << "\n" << run.out << run.err;
    }
    // Each screenshot named is one of docs/screens/.
    const std::string listed = readFile(kPackagingBuild / "with-screenshots.metainfo.xml");
    EXPECT_NE(listed.find("<screenshot type=\"default\">"), std::string::npos);
    static const std::regex kImage("<image>https://screens.stonewatch.invalid/([^<]+)</image>");
    int images = 0;
    for (auto it = std::sregex_iterator(listed.begin(), listed.end(), kImage); it != std::sregex_iterator(); ++it, ++images)
        EXPECT_TRUE(std::filesystem::is_regular_file(kPackaging / ".." / "docs" / "screens" / (*it)[1].str())) << (*it)[1];
    // If the pattern matched nothing, the loop would check no file and pass; the lower bound
    // prevents that.
    EXPECT_GE(images, 3);
}

// An installed tree finds its files from the program's own folder, also once it is moved: the
// moved tree's title picture, painted over, is what the screenshot shows.
TEST(Installation, RunsFromItsFolderAndCanBeMoved)
{
    TempFolder temp;
    // Installs from the finished build folder; the prefix is given here, so the tree lands in the
    // temporary folder.
    const ProgramResult install = runProgram(
        "/usr/bin/env", {"cmake", "--install", STONEWATCH_BUILD_DIR, "--prefix", temp.file("first")});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    for (const std::string& file : std::vector<std::string>{"share/applications/" + kAppId + ".desktop", "share/metainfo/" + kAppId + ".metainfo.xml",
          "share/icons/hicolor/scalable/apps/" + kAppId + ".svg", "share/icons/hicolor/48x48/apps/" + kAppId + ".png",
          "share/icons/hicolor/256x256/apps/" + kAppId + ".png", "share/man/man6/stonewatch.6.gz",
          "share/doc/stonewatch/README.md", "share/doc/stonewatch/changelog.gz", "share/doc/stonewatch/copyright"})
        EXPECT_TRUE(std::filesystem::is_regular_file(temp.path() / "first" / file)) << file;
    // An icon's real size must agree with the folder it lies in, for example 48 by 48 pixels in
    // "48x48".
    for (int size : {48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const auto icon = picture_file::read(temp.path() / "first" / "share/icons/hicolor" / (side + "x" + side) / "apps"
                                             / (kAppId + ".png"));
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
    }

    // Both names lie in the same folder, so this is a plain rename. Afterwards "first" is gone,
    // and a path fixed at installation would lead nowhere.
    std::filesystem::rename(temp.path() / "first", temp.path() / "moved");
    const std::filesystem::path data = temp.path() / "moved" / STONEWATCH_INSTALLED_DATA;
    // One flat colour keeps its value however the small picture is stretched, so a single pixel is
    // enough to recognise it.
    picture_file::write(data / "main_menu_background.png", 4, 4, [](int, int) {
        return engine::Color4B{200, 0, 0, 255};
    });
    const std::string shot = temp.file("title.png");
    // The run gets a data folder of its own, and SDL's dummy audio driver lets it work without a
    // sound device.
    const ProgramResult run = runProgram((temp.path() / "moved" / STONEWATCH_INSTALLED_PROGRAM).string(),
                                         {"--headless", "--frames", "60", "--screenshot", shot, "--data-dir",
                                          temp.file("data")},
                                         {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The pixel lies close to a corner, where the background is expected to show. Its colour
    // proves that the picture was read from the moved tree.
    EXPECT_EQ(picture_file::read(shot).at(4, 4), (engine::Color4B{200, 0, 0, 255}));
}

} // namespace
