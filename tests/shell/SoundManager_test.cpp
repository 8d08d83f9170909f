// The music as the player hears it, step by step: scene moves ask for a track, the sound toggle
// flips the preference and brings the music in line, the application leaves and comes back.
// Runs without an audio device; the engine still tracks what would be playing.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "ShellFiles.h"

namespace {

engine::Audio& audio()
{
    return engine::Audio::instance();
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
        engine::UserDefault::instance().clear();
        engine::UserDefault::instance().setFilePath(m_data.file("preferences.xml"));
        SettingsManager::initialize();
        SoundManager::initialize();
        m_startsBefore = audio().musicStarts();
    }
    void TearDown() override
    {
        SoundManager::shutdown();
        SettingsManager::shutdown();
        engine::UserDefault::instance().clear();
    }

    // Steps: "menu" and "game" are the scene factories' requests, "none" asks for no music,
    // "off" and "on" are the sound toggle, "bg" and "fg" going to the background and back.
    void run(const std::string& steps)
    {
        std::istringstream words(steps);
        for (std::string step; words >> step;) {
            if (step == "menu") SoundManager::playMusic(SoundMusicMenu);
            else if (step == "game") SoundManager::playMusic(SoundMusicGame);
            else if (step == "none") SoundManager::playMusic(SoundNone);
            else if (step == "bg") SoundManager::pauseBackgroundMusic();
            else if (step == "fg") SoundManager::updateBackgroundMusic();
            else if (step == "off" || step == "on") toggleSound(step == "on");
            else FAIL() << "unknown step " << step;
        }
    }

    static void toggleSound(bool on)
    {
        SettingsManager::setPrefsById(PrefSound, on);
        SoundManager::updateBackgroundMusic();
    }

    int starts() const { return audio().musicStarts() - m_startsBefore; }

    TempFolder m_data;
    int m_startsBefore = 0;
};

struct MusicCase {
    const char* steps;
    const char* playing;   // the file heard at the end; "" for silence
    int starts;            // tracks started from their beginning
    int musicId;           // the track remembered
};

const MusicCase kMusic[] = {
    {"", "", 0, SoundNone},
    {"menu", "mfx/music_menu.mp3", 1, SoundMusicMenu},
    {"menu menu", "mfx/music_menu.mp3", 1, SoundMusicMenu},             // title to skills: no restart
    {"menu game", "mfx/music_game.mp3", 2, SoundMusicGame},             // skills to battle: from its start
    {"menu off", "", 1, SoundMusicMenu},                                // toggle off pauses
    {"menu off on", "mfx/music_menu.mp3", 1, SoundMusicMenu},           // toggle on resumes it
    {"off game", "", 0, SoundMusicGame},                                // silent, remembered
    {"off game on", "mfx/music_game.mp3", 1, SoundMusicGame},           // on starts the remembered one
    {"menu off game on", "mfx/music_game.mp3", 2, SoundMusicGame},      // a move while off: new track
    {"menu off menu on", "mfx/music_menu.mp3", 2, SoundMusicMenu},      // cut off, so from its start
    {"menu bg", "", 1, SoundMusicMenu},
    {"menu bg fg", "mfx/music_menu.mp3", 1, SoundMusicMenu},
    {"menu off bg fg", "", 1, SoundMusicMenu},                          // back with the sound off
    {"menu none", "mfx/music_menu.mp3", 1, SoundNone},                  // nothing changes
    {"menu none fg", "mfx/music_menu.mp3", 1, SoundNone},
    {"menu none off on", "", 1, SoundNone},                             // paused and nothing to resume
    {"on", "", 0, SoundNone},
};

void PrintTo(const MusicCase& row, std::ostream* out)
{
    *out << '"' << row.steps << '"';
}

class MusicStates : public SoundManagerTest, public ::testing::WithParamInterface<MusicCase> {};

/// What is heard at the end of a row, how often a track started, and what is remembered.
void checkMusic(const MusicCase& row, bool heard, int starts)
{
    const std::string expected = *row.playing ? engine::FileUtils::fullPathForFilename(row.playing) : "";
    EXPECT_EQ(heard ? audio().currentMusic() : std::string(), expected) << row.steps;
    EXPECT_EQ(starts, row.starts) << row.steps;
    EXPECT_EQ(SoundManager::mMusicId, row.musicId) << row.steps;
}

TEST_P(MusicStates, FollowTheRequestsAndTheSoundPreference)
{
    run(GetParam().steps);
    checkMusic(GetParam(), audio().isBackgroundMusicPlaying(), starts());
}

/// Through a real mixer: SDL's dummy driver plays at the real rate into nothing, and the mixer
/// itself is asked what runs.
class SoundOnDeviceTest : public SoundManagerTest {
protected:
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!audio().open(true)) GTEST_SKIP() << "no audio driver";
        SoundManagerTest::SetUp();
    }
    void TearDown() override
    {
        SoundManagerTest::TearDown();
        audio().close();
    }
};

class MusicStatesOnDevice : public SoundOnDeviceTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicStatesOnDevice, FollowTheRequestsAndTheSoundPreference)
{
    run(GetParam().steps);
    checkMusic(GetParam(), Mix_PlayingMusic() && !Mix_PausedMusic(), starts());
}

TEST_F(SoundOnDeviceTest, EffectsOverlapAndTheSoundOffAddsNone)
{
    SoundManager::playSound(SoundTurretShot);
    SoundManager::playSound(SoundTurretShot);
    SoundManager::playSound(SoundEnemyShot);
    EXPECT_EQ(Mix_Playing(-1), 3);
    SettingsManager::setPrefsById(PrefSound, false);
    SoundManager::playSound(SoundTurretShot);
    EXPECT_LE(Mix_Playing(-1), 3);
}

std::string stepsName(const ::testing::TestParamInfo<MusicCase>& info)
{
    std::string name = *info.param.steps ? info.param.steps : "nothing";
    for (char& c : name) c = c == ' ' ? '_' : c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Player, MusicStates, ::testing::ValuesIn(kMusic), stepsName);
INSTANTIATE_TEST_SUITE_P(Player, MusicStatesOnDevice, ::testing::ValuesIn(kMusic), stepsName);

TEST_F(SoundManagerTest, EffectsPlayOnlyWithTheSoundOnAndOverlap)
{
    const int before = audio().effectsPlayed();
    SoundManager::playSound(SoundTurretShot);
    SoundManager::playSound(SoundTurretShot);
    EXPECT_EQ(audio().effectsPlayed() - before, 2);

    SettingsManager::setPrefsById(PrefSound, false);
    SoundManager::playSound(SoundTurretShot);
    SoundManager::playSound(SoundEnemyExplode);
    EXPECT_EQ(audio().effectsPlayed() - before, 2);
}

TEST_F(SoundManagerTest, AnIdWithoutAFilePlaysNothing)
{
    const int before = audio().effectsPlayed();
    SoundManager::playSound(SoundNone);
    SoundManager::playSound(42);
    EXPECT_EQ(audio().effectsPlayed(), before);
    EXPECT_EQ(SoundManager::mSounds.size(), 9u);
}

TEST_F(SoundManagerTest, MissingSoundFilesAreNamedOnceAndNothingBreaks)
{
    SoundManager::shutdown();
    TempFolder empty;
    engine::FileUtils::setResourceRoot(empty.path().string());
    ::testing::internal::CaptureStderr();
    SoundManager::initialize();
    SoundManager::playSound(SoundTurretShot);
    SoundManager::playMusic(SoundMusicMenu);
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(countLines(errors), 9) << errors;
    for (const char* file : {"mfx/turret_shot.mp3", "mfx/music_menu.mp3", "mfx/shield_hit.mp3"})
        EXPECT_NE(errors.find(file), std::string::npos) << file;
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

} // namespace
