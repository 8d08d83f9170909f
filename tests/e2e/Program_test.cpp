#include <algorithm>
#include <chrono>
#include <regex>

#include <SDL.h>
#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "engine/PictureFile.h"
#include "engine/ScopedEnv.h"
#include "engine/TempFolder.h"
#include "engine/runtime/Director.h"

namespace {

const std::string kProgram = STONEWATCH_PROGRAM;
const std::vector<std::string> kQuiet{"SDL_AUDIODRIVER=dummy"};

int lines(const std::string& text)
{
    return int(std::count(text.begin(), text.end(), '\n'));
}

TEST(Program, HeadlessRunWritesItsLastFrameAndInstallsTheDatabase)
{
    TempFolder temp;
    const std::string shot = temp.file("out.png");
    const ProgramResult run = runProgram(
        kProgram, {"--headless", "--frames", "60", "--screenshot", shot, "--data-dir", temp.file("data")}, kQuiet);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto pixels = picture_file::read(shot);
    EXPECT_EQ(pixels.width, 1280);
    EXPECT_EQ(pixels.height, 720);
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.file("data/stonewatch.db")));
}

TEST(Program, HelpAndVersionAnswerOnStandardOutput)
{
    const ProgramResult help = runProgram(kProgram, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot FILE.png"), std::string::npos);
    const ProgramResult version = runProgram(kProgram, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("stonewatch ", 0), 0u);
    EXPECT_EQ(lines(version.out), 1);
}

// The built-in player of the real program: one line per stage ended, then a clean exit.
TEST(Program, AutoplayReportsEachStageAndStopsAfterTheStagesAsked)
{
    TempFolder temp;
    const ProgramResult run = runProgram(
        kProgram, {"--headless", "--autoplay", "--stages", "1", "--seed", "3", "--data-dir", temp.file("data")}, kQuiet);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::regex_match(run.out, std::regex(R"(stage 1 (won|lost) in \d+\.\d s, coins \d+, wall \d+%\n)")))
        << run.out;
    EXPECT_EQ(run.err, "");
}

// Both built-in players win the first three stages from a fresh folder; the human one, seeded,
// misses the same way each time, so its lines repeat.
TEST(Program, EachPlayerWinsTheFirstThreeStagesAndASeedRepeatsTheRun)
{
    for (const char* player : {"perfect", "human"}) {
        SCOPED_TRACE(player);
        std::string first;
        for (int run = 0; run < 2; ++run) {
            TempFolder temp;
            const ProgramResult result =
                runProgram(kProgram, {"--headless", "--autoplay", "--player", player, "--stages", "3", "--seed", "1",
                                      "--data-dir", temp.file("data")},
                           kQuiet, std::chrono::seconds(60));
            ASSERT_EQ(result.status, 0) << result.err;
            EXPECT_TRUE(std::regex_match(result.out, std::regex(R"((stage [123] won in \d+\.\d s, coins \d+, wall \d+%\n){3})")))
                << result.out;
            if (run == 0) first = result.out;
            else EXPECT_EQ(result.out, first);
        }
    }
}

// The built-in player's ten stage lines with a fixed seed from a fresh folder. A refactoring
// leaves them exactly as they are; a deliberate change of the game's figures or layout re-pins
// them in the same commit (run the command below and paste its output).
TEST(Program, AutoplayOfTenStagesWithSeedFiveKeepsItsStageLines)
{
    TempFolder temp;
    const ProgramResult run = runProgram(
        kProgram, {"--headless", "--autoplay", "--stages", "10", "--seed", "5", "--data-dir", temp.file("data")}, kQuiet,
        std::chrono::seconds(100));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "stage 1 won in 33.5 s, coins 66, wall 100%\n"
              "stage 2 won in 40.0 s, coins 150, wall 97%\n"
              "stage 3 won in 48.3 s, coins 211, wall 100%\n"
              "stage 4 won in 48.2 s, coins 332, wall 93%\n"
              "stage 5 won in 55.5 s, coins 380, wall 91%\n"
              "stage 6 won in 65.9 s, coins 583, wall 57%\n"
              "stage 7 won in 66.4 s, coins 950, wall 94%\n"
              "stage 8 won in 94.6 s, coins 1488, wall 92%\n"
              "stage 9 won in 104.8 s, coins 1600, wall 93%\n"
              "stage 10 won in 113.5 s, coins 1932, wall 86%\n");
}

// Every refusal is one line on standard error and a clean exit, and the player's database is
// exactly as it was.
TEST(Program, BadInputStopsWithOneLineAndTouchesNoProgress)
{
    TempFolder temp;
    std::filesystem::create_directories(temp.path() / "data");
    std::filesystem::create_directories(temp.path() / "empty");
    std::filesystem::create_directories(temp.path() / "damaged");
    TempFolder::write(temp.file("data/stonewatch.db"), "");
    TempFolder::write(temp.file("a-file"), "");
    const std::string damaged = "this is no database, but it is the player's file";
    TempFolder::write(temp.file("damaged/stonewatch.db"), damaged);
    const std::string data = temp.file("data");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, 2, "--bogus"},
        {{"--window", "12x"}, 2, "12x"},
        {{"--window", "0x0"}, 2, "0x0"},
        {{"--frames", "-3"}, 2, "frames"},
        {{"--resources", temp.file("empty")}, 2, "empty"},
        {{"--data-dir", temp.file("a-file/data")}, 2, "a-file"},
        {{"--data-dir", temp.file("damaged")}, 3, "stonewatch.db"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--headless", "--frames", "2"};
        if (std::find(c.arguments.begin(), c.arguments.end(), "--data-dir") == c.arguments.end())
            arguments.insert(arguments.end(), {"--data-dir", data});
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(c.arguments.front() + " " + (c.arguments.size() > 1 ? c.arguments[1] : ""));
        const ProgramResult run = runProgram(kProgram, arguments, kQuiet);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    }
    EXPECT_EQ(TempFolder::read(temp.file("data/stonewatch.db")), "");
    EXPECT_EQ(TempFolder::read(temp.file("damaged/stonewatch.db")), damaged);
}

TEST(Program, OpensARealWindowUnderAVirtualDisplay)
{
    const VirtualDisplay x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    struct Case {
        std::vector<std::string> size;
        int width, height;
    };
    // The virtual screen is 1024x768: full screen takes its size.
    const Case cases[] = {{{"--window", "640x360"}, 640, 360}, {{"--fullscreen"}, 1024, 768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.front());
        TempFolder temp;
        const std::string shot = temp.file("window.png");
        std::vector<std::string> arguments{"--frames", "30", "--screenshot", shot, "--data-dir", temp.file("data"), "--no-links"};
        arguments.insert(arguments.end(), c.size.begin(), c.size.end());
        // The X and D-Bus client libraries keep memory to the end, which a sanitized build
        // would report; the headless tests check our own.
        const ProgramResult run = runProgram(
            kProgram, arguments, {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto pixels = picture_file::read(shot);
        EXPECT_EQ(pixels.width, c.width);
        EXPECT_EQ(pixels.height, c.height);
    }
}

// The window a player sees first is the one that takes the clicks: it is shown once, with its
// renderer made. It was shown, then replaced by the renderer's own, and a click on START in
// that moment went to a window that no longer existed.
TEST(Program, TheWindowIsShownOnceWithItsRenderer)
{
    const VirtualDisplay x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const ScopedEnv display("DISPLAY", x.display().c_str());
    const ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Seen {
        int shown = 0, hidden = 0;
    } seen;
    const SDL_EventFilter count = [](void* data, SDL_Event* event) {
        auto* seen = static_cast<Seen*>(data);
        if (event->type != SDL_WINDOWEVENT) return 0;
        if (event->window.event == SDL_WINDOWEVENT_SHOWN) ++seen->shown;
        if (event->window.event == SDL_WINDOWEVENT_HIDDEN) ++seen->hidden;
        return 0;
    };
    SDL_AddEventWatch(count, &seen);
    engine::Director& director = engine::Director::instance();
    engine::DirectorConfig config;
    config.width = 640;
    config.height = 360;
    EXPECT_TRUE(director.init(config)) << director.lastError();
    // The server answers the map in its own time.
    for (int wait = 0; wait < 100 && seen.shown == 0; ++wait) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    SDL_DelEventWatch(count, &seen);
    director.shutdown();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.hidden, 0);
}

} // namespace
