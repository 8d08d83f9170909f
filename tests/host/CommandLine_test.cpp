/*
 * Checks the command line parser with a table of accepted and refused inputs, then with separate
 * tests for the parsed values, the defaults and the usage text. Arguments are passed without the
 * program name. The result carries an action, an error message and the options, and a refusal
 * shows up as an action with a message.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// One command line and the outcome expected of it. Rows that are no errors leave errorMentions
// empty, and it is not read for them.
struct Row {
    std::vector<std::string> arguments;
    Action action;
    const char* errorMentions; // for errors: a word the one-line message must name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Row. The
// quotes keep an empty argument visible in a failure message.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << "stonewatch";
    for (const std::string& argument : row.arguments) *out << " '" << argument << "'";
}

class CommandLineTable : public ::testing::TestWithParam<Row> {};

TEST_P(CommandLineTable, ReadsOrRefuses)
{
    const Row& row = GetParam();
    const CommandLine result = CommandLine::parse(row.arguments);
    EXPECT_EQ(result.action, row.action) << result.error;
    if (row.action == Action::Error) {
        EXPECT_NE(result.error.find(row.errorMentions), std::string::npos) << result.error;
        // The message has to fit on one line, without a line break even at its end.
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    } else {
        EXPECT_EQ(result.error, "");
    }
}

// Values may follow as the next argument or after '='. A value starting with '-' is still taken as
// the value, so "-800x600" fails for its form, not as an unknown option. Form is judged before
// size: "0x99999" is refused for its zero width, "99999x99999" for being too large. Help ends the
// matter before the unknown option behind it is looked at. A seed may be 0, a frame count may not,
// and a bare ".png" has no file name.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTable, ::testing::Values(
    Row{{}, Action::Run, ""},
    Row{{"--window", "800x600", "--fullscreen", "--headless", "--autoplay", "--no-links"}, Action::Run, ""},
    Row{{"--window=640x480", "--frames=60", "--seed=0"}, Action::Run, ""},
    Row{{"--headless", "--help", "--bogus"}, Action::Help, ""},
    Row{{"-h"}, Action::Help, ""},
    Row{{"--version"}, Action::Version, ""},
    Row{{"--bogus"}, Action::Error, "--bogus"},
    Row{{"stray"}, Action::Error, "stray"},
    Row{{"--window"}, Action::Error, "needs a value"},
    Row{{"--window", "800"}, Action::Error, "WxH"},
    Row{{"--window", "800x"}, Action::Error, "WxH"},
    Row{{"--window", "0x600"}, Action::Error, "WxH"},
    Row{{"--window", "-800x600"}, Action::Error, "WxH"},
    Row{{"--window", "800x600x2"}, Action::Error, "WxH"},
    Row{{"--window", "800 x 600"}, Action::Error, "WxH"},
    Row{{"--window", "99999999999x600"}, Action::Error, "too large: each side is at most 16384"},
    Row{{"--window", "99999x99999"}, Action::Error, "too large"},
    Row{{"--window", "0x99999"}, Action::Error, "WxH"},
    Row{{"--frames", "0"}, Action::Error, "frames"},
    Row{{"--frames", "ten"}, Action::Error, "frames"},
    Row{{"--frames", "10s"}, Action::Error, "frames"},
    Row{{"--stages", "-1"}, Action::Error, "stages"},
    Row{{"--seed", "4294967296"}, Action::Error, "seed"},
    Row{{"--seed", "-1"}, Action::Error, "seed"},
    Row{{"--screenshot", "shot.jpg"}, Action::Error, ".png"},
    Row{{"--screenshot", ".png"}, Action::Error, ".png"},
    Row{{"--data-dir", ""}, Action::Error, "data folder"},
    Row{{"--resources="}, Action::Error, "resources"},
    Row{{"--headless=yes"}, Action::Error, "takes no value"},
    Row{{"--autoplay", "--player", "human"}, Action::Run, ""},
    Row{{"--player", "robot"}, Action::Error, "perfect or human"},
    Row{{"--player", "Human"}, Action::Error, "perfect or human"},
    Row{{"--player"}, Action::Error, "needs a value"}));

TEST(CommandLine, KeepsEveryValue)
{
    const CommandLine result = CommandLine::parse({"--window", "800x600", "--fullscreen", "--data-dir", "/tmp/d",
                                                   "--resources", "/tmp/r", "--headless", "--frames", "120",
                                                   "--screenshot", "out.PNG", "--autoplay", "--stages", "3",
                                                   "--player", "human", "--seed", "4294967295", "--no-links"});
    // Stops here on a refusal, since the option checks below would only add noise.
    ASSERT_EQ(result.action, Action::Run) << result.error;
    const HostOptions& o = result.options;
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resourcesDir, "/tmp/r");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    // The extension is accepted in capitals, and the name is kept as typed.
    EXPECT_EQ(o.screenshot, "out.PNG");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.stages, 3);
    EXPECT_EQ(o.player, PlayerKind::Human);
    // The largest 32-bit unsigned value; the table above refuses 4294967296, one more.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_FALSE(o.links);
}

TEST(CommandLine, DefaultsAndTheLastRepeatWins)
{
    // No arguments at all is a valid command line, so its options are the plain defaults.
    const HostOptions defaults = CommandLine::parse({}).options;
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 720);
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.frames);
    EXPECT_FALSE(defaults.seed);
    EXPECT_EQ(defaults.player, PlayerKind::Perfect);
    EXPECT_TRUE(defaults.links);

    // The repeat uses the other spelling on purpose: both forms must set the same option, and
    // width and height both come from the last one.
    const HostOptions repeated = CommandLine::parse({"--window", "800x600", "--window=1024x768"}).options;
    EXPECT_EQ(repeated.width, 1024);
    EXPECT_EQ(repeated.height, 768);
}

TEST(CommandLine, UsageNamesEveryOption)
{
    const std::string usage = CommandLine::usage();
    // This list is kept by hand. A new option has to be added here as well, or its absence from
    // the usage text goes unnoticed.
    for (const char* option : {"--window", "--fullscreen", "--data-dir", "--resources", "--headless", "--frames",
                               "--screenshot", "--autoplay", "--stages", "--player", "--seed", "--no-links", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
