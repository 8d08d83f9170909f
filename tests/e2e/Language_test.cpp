#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "engine/PictureFile.h"
#include "engine/TempFolder.h"

namespace {

// The title screen's words follow the environment's language: in German the start button and
// the line under the name differ from the English ones, and the picture around them does not.
TEST(Program, TheTitleSpeaksTheLanguageOfTheEnvironment)
{
    TempFolder temp;
    const auto title = [&temp](const std::string& name, const std::string& lang) {
        const std::string shot = temp.file(name + ".png");
        const ProgramResult run = runProgram(STONEWATCH_PROGRAM,
                                             {"--headless", "--frames", "30", "--screenshot", shot, "--data-dir",
                                              temp.file(name)},
                                             {"SDL_AUDIODRIVER=dummy", "LANG=" + lang, "LANGUAGE=", "LC_ALL=",
                                              "LC_MESSAGES="});
        EXPECT_EQ(run.status, 0) << run.err;
        return picture_file::read(shot);
    };
    const auto english = title("en", "C.UTF-8");
    const auto german = title("de", "de_DE.UTF-8");
    ASSERT_EQ(english.width, german.width);
    // Rows of the start button's word (the middle of the lower half) and of the tagline.
    const auto rowsDiffer = [&](int top, int bottom) {
        int differing = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = english.width / 3; x < 2 * english.width / 3; ++x)
                differing += english.at(x, y) != german.at(x, y);
        return differing;
    };
    const int h = english.height;
    EXPECT_GT(rowsDiffer(h * 68 / 100, h * 75 / 100), 200) << "start button";
    EXPECT_GT(rowsDiffer(h * 30 / 100, h * 36 / 100), 200) << "tagline";
    EXPECT_EQ(rowsDiffer(h * 5 / 100, h * 25 / 100), 0) << "the painted name";
}

} // namespace
