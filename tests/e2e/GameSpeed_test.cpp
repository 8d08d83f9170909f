// Faster game speeds run more fixed steps per frame: the same seed and the same play give the
// same stages, only in fewer frames.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "engine/TempFolder.h"

namespace {

const std::string kProgram = STONEWATCH_PROGRAM;
const std::vector<std::string> kQuiet{"SDL_AUDIODRIVER=dummy"};

// A data folder whose preferences hold the speed, as the speed button leaves them.
std::string dataFolderAtSpeed(TempFolder& temp, int speed)
{
    const std::string folder = temp.file("speed" + std::to_string(speed));
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/preferences.xml") << "stonewatch-preferences 1\ngame.speed=" << speed << "\n";
    return folder;
}

int lines(const std::string& text)
{
    return int(std::count(text.begin(), text.end(), '\n'));
}

TEST(GameSpeed, EveryStageEndsTheSameAtEverySpeed)
{
    TempFolder temp;
    std::vector<std::string> outcomes;
    for (int speed = 1; speed <= 3; ++speed) {
        SCOPED_TRACE(speed);
        const std::string data = dataFolderAtSpeed(temp, speed);
        const ProgramResult run = runProgram(
            kProgram, {"--headless", "--autoplay", "--stages", "3", "--seed", "5", "--data-dir", data}, kQuiet);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(lines(run.out), 3) << run.out;
        outcomes.push_back(run.out);
    }
    // Each line holds the stage's result (a won stage killed every enemy), its game time, the
    // coins it earned and the wall left.
    EXPECT_EQ(outcomes[1], outcomes[0]);
    EXPECT_EQ(outcomes[2], outcomes[0]);
}

TEST(GameSpeed, AFasterSpeedPlaysMoreOfTheGameInTheSameFrames)
{
    TempFolder temp;
    std::vector<int> stagesEnded;
    for (int speed : {1, 3}) {
        const ProgramResult run = runProgram(
            kProgram, {"--headless", "--autoplay", "--frames", "3600", "--seed", "5", "--data-dir", dataFolderAtSpeed(temp, speed)},
            kQuiet);
        ASSERT_EQ(run.status, 0) << run.err;
        stagesEnded.push_back(lines(run.out));
    }
    EXPECT_GE(stagesEnded[1], stagesEnded[0] + 2);
}

} // namespace
