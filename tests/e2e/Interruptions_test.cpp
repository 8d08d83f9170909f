// The real program stopped from outside: signals that end it as a quit does, kills at random
// moments, and a disk that fills up during play.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include "ProgramRun.h"
#include "engine/PictureFile.h"
#include "engine/TempFolder.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kProgram = STONEWATCH_PROGRAM;
const std::vector<std::string> kQuiet{"SDL_AUDIODRIVER=dummy"};
// Time a headless stage may take on a loaded machine with sanitizers (it is well under a
// second otherwise).
constexpr std::chrono::seconds kStageTime(45);

// What the progress file holds that play only ever raises (coins go down in the shop).
struct Progress {
    long long stage = 0;
    long long skillLevels = 0;
    long long turretsBought = 0;
    std::string integrity;
};

long long queryNumber(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

Progress readProgress(const fs::path& database)
{
    Progress progress;
    sqlite3* db = nullptr;
    // Read-write, as the game opens it: a kill inside a transaction leaves a journal that the
    // next opening rolls back.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        progress.integrity = "cannot open";
        return progress;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "pragma integrity_check", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        progress.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else
        progress.integrity = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    progress.stage = queryNumber(db, "select ts_level from tbl_status");
    progress.skillLevels = queryNumber(db, "select sum(ts_level) from tbl_skills");
    progress.turretsBought = queryNumber(db, "select sum(tt_active) from tbl_turrets");
    sqlite3_close(db);
    return progress;
}

int lines(const std::string& text)
{
    return int(std::count(text.begin(), text.end(), '\n'));
}

int wins(const std::string& out)
{
    const std::regex won(R"(stage \d+ won)");
    return int(std::distance(std::sregex_iterator(out.begin(), out.end(), won), std::sregex_iterator()));
}

std::vector<std::string> autoplay(const fs::path& data, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments{"--headless", "--autoplay", "--seed", "5", "--data-dir", data.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Sends `signal` once `ready` says so; remembers when.
struct Signaller {
    int signal;
    std::function<bool(const std::string& out)> ready;
    Clock::time_point sent{};

    ProgramWatch watch()
    {
        return [this](const std::string& out, int pid) {
            if (sent != Clock::time_point{} || !ready(out)) return;
            sent = Clock::now();
            ::kill(pid, signal);
        };
    }
};

std::function<bool(const std::string&)> after(std::chrono::milliseconds delay)
{
    const Clock::time_point start = Clock::now();
    return [start, delay](const std::string&) { return Clock::now() - start >= delay; };
}

} // namespace

// On the title screen: each of the three signals ends the run at once, as a quit does.
TEST(Signals, EachEndsTheTitleScreenPromptlyAndCleanly)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder temp;
        Signaller signaller{signal, after(std::chrono::milliseconds(700))};
        const ProgramResult run = runProgram(kProgram, {"--headless", "--data-dir", temp.file("data")}, kQuiet,
                                             std::chrono::seconds(30), signaller.watch());
        const auto took = Clock::now() - signaller.sent;
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // A second is what a player waits for; the rest is slack for a loaded machine.
        EXPECT_LT(took, std::chrono::seconds(3));
        EXPECT_EQ(readProgress(temp.path() / "data" / "stonewatch.db").integrity, "ok");
        EXPECT_TRUE(fs::exists(temp.path() / "data" / "preferences.xml"));
    }
}

// In the middle of a battle, drawn (so frames take their real time): the stage in play is not
// finished, so what is stored is what the last finished stage saved.
TEST(Signals, TermInABattleEndsPromptlyWithTheSavedProgressKept)
{
    TempFolder temp;
    const fs::path data = temp.path() / "data";
    ASSERT_EQ(runProgram(kProgram, autoplay(data, {"--stages", "1"}), kQuiet, kStageTime).status, 0);
    const Progress before = readProgress(data / "stonewatch.db");

    Signaller signaller{SIGTERM, after(std::chrono::milliseconds(1500))};
    const ProgramResult run = runProgram(kProgram, autoplay(data, {"--screenshot", temp.file("shot.png")}), kQuiet,
                                         std::chrono::seconds(60), signaller.watch());
    const auto took = Clock::now() - signaller.sent;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_EQ(run.out, "");  // the battle had not ended
    const Progress after = readProgress(data / "stonewatch.db");
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.stage, before.stage);
    EXPECT_GE(after.skillLevels, before.skillLevels);
}

// Right as a stage ends, between its save and the next: the finished stage is stored.
TEST(Signals, TermAsAStageEndsKeepsThatStage)
{
    TempFolder temp;
    const fs::path data = temp.path() / "data";
    Signaller signaller{SIGTERM, [](const std::string& out) { return lines(out) >= 1; }};
    const ProgramResult run = runProgram(kProgram, autoplay(data), kQuiet, std::chrono::seconds(60), signaller.watch());
    EXPECT_EQ(run.status, 0) << run.err;
    const Progress after = readProgress(data / "stonewatch.db");
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.stage, 1 + wins(run.out)) << run.out;
}

// A handful of kills at seeded random moments of headless play: after each the file is whole,
// the next start accepts it, and nothing saved goes back.
TEST(Kills, RandomKillsNeverDamageOrLoseSavedProgress)
{
    TempFolder temp;
    const fs::path data = temp.path() / "data";
    std::mt19937 random(17);
    std::uniform_int_distribution<int> moment(100, 1200);
    Progress last;
    for (int kill = 0; kill < 6; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Signaller signaller{SIGKILL, after(std::chrono::milliseconds(moment(random)))};
        const ProgramResult run =
            runProgram(kProgram, autoplay(data), kQuiet, std::chrono::seconds(30), signaller.watch());
        EXPECT_EQ(run.status, -1) << "not killed: " << run.err;
        if (!fs::exists(data / "stonewatch.db")) {
            // Killed before the first start had made its file: there was nothing saved to lose.
            ASSERT_TRUE(last.integrity.empty()) << "the saved file went away";
            continue;
        }
        const Progress now = readProgress(data / "stonewatch.db");
        ASSERT_EQ(now.integrity, "ok");
        EXPECT_GE(now.stage, last.stage);
        EXPECT_GE(now.skillLevels, last.skillLevels);
        EXPECT_GE(now.turretsBought, last.turretsBought);
        last = now;
    }
    // The next start takes the file and plays on from where the saves left it.
    const ProgramResult check = runProgram(kProgram, autoplay(data, {"--stages", "1"}), kQuiet, kStageTime);
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(readProgress(data / "stonewatch.db").stage, last.stage + wins(check.out)) << check.out;
}

namespace {

// A tmpfs of `bytes` mounted at `folder` in a mount namespace of this test's own, so that
// nobody else sees it; "" or why it cannot be had here.
std::string mountSmallDisk(const fs::path& folder, std::size_t bytes)
{
    fs::create_directories(folder);
    if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make the mounts private: ") + strerror(errno);
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return std::string("cannot mount a tmpfs: ") + strerror(errno);
    return "";
}

// Fills the disk holding `folder` to the last byte; the file to remove for space to come back.
fs::path fillDisk(const fs::path& folder)
{
    const fs::path filler = folder / "filler";
    FILE* file = std::fopen(filler.c_str(), "wb");
    const std::string block(4096, 'x');
    while (file && std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
    }
    for (int byte = 0; file && byte < 4096 && std::fputc('x', file) != EOF && std::fflush(file) == 0; ++byte) {
    }
    if (file) std::fclose(file);
    return filler;
}

// Pixels of the notice's colour in the band across the screen where the notice sits.
int noticePixels(const std::string& shot)
{
    const picture_file::Pixels picture = picture_file::read(shot);
    int count = 0;
    for (int y = int(picture.height * 0.15); y < int(picture.height * 0.25); ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const auto p = picture.at(x, y);
            if (p.r > 230 && p.g > 95 && p.g < 145 && p.b > 65 && p.b < 115) ++count;
        }
    }
    return count;
}

} // namespace

TEST(SmallDisk, AFullDiskIsShownAndReportedAndTheProgressIsWrittenOnceSpaceIsBack)
{
    TempFolder temp;
    const fs::path disk = temp.path() / "disk";
    if (const std::string why = mountSmallDisk(disk, 512 * 1024); !why.empty()) GTEST_SKIP() << why;
    const fs::path data = disk / "data";
    ASSERT_EQ(runProgram(kProgram, {"--headless", "--frames", "2", "--data-dir", data.string()}, kQuiet).status, 0);
    const std::string stored = TempFolder::read((data / "stonewatch.db").string());
    const fs::path filler = fillDisk(disk);

    // Full all the time: the preferences written at start fail, and the notice is on screen.
    const std::string shot = temp.file("full.png");
    const ProgramResult title = runProgram(
        kProgram, {"--headless", "--frames", "30", "--screenshot", shot, "--data-dir", data.string()}, kQuiet);
    EXPECT_EQ(title.status, 4) << title.err;
    EXPECT_GT(noticePixels(shot), 100);
    // A stage's save fails too: the program ends saying so with its own status, the file as it was.
    const ProgramResult full = runProgram(kProgram, autoplay(data, {"--stages", "1"}), kQuiet, kStageTime);
    EXPECT_EQ(full.status, 4) << full.err;
    EXPECT_NE(full.err.find("progress could not be saved"), std::string::npos) << full.err;
    EXPECT_NE(full.err.find("progress database: database or disk is full"), std::string::npos) << full.err;
    EXPECT_EQ(TempFolder::read((data / "stonewatch.db").string()), stored);

    // Space comes back after the first stage: the next save writes both stages.
    const auto freeSpace = [&](const std::string& out, int) {
        if (lines(out) >= 1) fs::remove(filler);
    };
    const ProgramResult back = runProgram(kProgram, autoplay(data, {"--stages", "2"}), kQuiet, 2 * kStageTime, freeSpace);
    EXPECT_EQ(back.status, 0) << back.err;
    const Progress after = readProgress(data / "stonewatch.db");
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.stage, 1 + wins(back.out)) << back.out;
    EXPECT_EQ(::umount(disk.c_str()), 0);
}

// The window's display goes away under a running game, or while it is still starting (its
// preferences just written): it ends with a line saying so, not spinning on a dead connection,
// and the file is whole.
TEST(LostDisplay, TheGameEndsWithAMessage)
{
    for (const int delay : {0, 300}) {
        SCOPED_TRACE("display stopped " + std::to_string(delay) + " ms after the preferences are written");
        VirtualDisplay x;
        if (x.display().empty()) GTEST_SKIP() << "Xvfb is not installed";
        TempFolder temp;
        const fs::path data = temp.path() / "data";
        bool stopped = false;
        const ProgramResult run = runProgram(
            kProgram, {"--window", "640x360", "--no-links", "--data-dir", data.string()},
            {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"},
            std::chrono::seconds(30), [&](const std::string&, int) {
                if (!stopped && fs::exists(data / "preferences.xml")) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                    x.stop();
                    stopped = true;
                }
            });
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("stonewatch: the display went away; the game ended"), std::string::npos) << run.err;
        EXPECT_EQ(readProgress(data / "stonewatch.db").integrity, "ok");
    }
}
