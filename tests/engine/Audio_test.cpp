#include "engine/services/Audio.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "tests/engine/TempFolder.h"

using engine::Audio;

namespace {

/// A silent mono 8-bit WAV file of `seconds` at 8 kHz.
std::string silentWav(int seconds)
{
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(seconds);
    std::string wav;
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    wav += "RIFF";
    put(36 + samples, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);    // PCM
    put(1, 2);    // mono
    put(rate, 4);
    put(rate, 4); // bytes per second
    put(1, 2);    // block size
    put(8, 2);    // bits per sample
    wav += "data";
    put(samples, 4);
    wav.append(samples, static_cast<char>(0x80));
    return wav;
}

/// Without a device: the music state is tracked by itself.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        audio.close();
        audio.stopBackgroundMusic();
        TempFolder::write(track, silentWav(1));
    }
    void TearDown() override
    {
        audio.stopBackgroundMusic();
        audio.close();
    }

    Audio& audio = Audio::instance();
    TempFolder folder;
    const std::string track = folder.file("music.wav");
};

/// With SDL's dummy driver, which plays at the real rate into nothing.
class AudioDeviceTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!audio.open(true)) GTEST_SKIP() << "no audio driver";
        TempFolder::write(track, silentWav(30)); // outlasts the test
    }
};

/// Runs the music state machine the game relies on; the same answers with or without a device.
void checkMusicStates(Audio& audio, const std::string& track)
{
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic(); // nothing to resume
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic(track, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), track);
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.pauseBackgroundMusic();
    audio.playBackgroundMusic(track, true); // starting again clears the pause
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), track);
}

/// A missing file is reported once, never plays, and leaves the music stopped.
void checkMissingFiles(Audio& audio, const std::string& missing)
{
    testing::internal::CaptureStderr();
    audio.preloadEffect(missing);
    audio.playEffect(missing);
    audio.playBackgroundMusic(missing, true);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_NE(message.find(missing), std::string::npos);
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

} // namespace

TEST_F(AudioTest, OpensNoDeviceWhenNotAllowed)
{
    EXPECT_FALSE(audio.open(false));
    EXPECT_FALSE(audio.hasDevice());
}

TEST_F(AudioTest, MusicStatesWithoutDevice)
{
    checkMusicStates(audio, track);
}

TEST_F(AudioTest, EffectsAreCountedAndMissingFilesReportedOnce)
{
    const int before = audio.effectsPlayed();
    audio.preloadEffect(track);
    audio.playEffect(track);
    audio.playEffect(track);
    EXPECT_EQ(audio.effectsPlayed(), before + 2);
    checkMissingFiles(audio, folder.file("missing.mp3"));
}

TEST_F(AudioDeviceTest, MusicStatesWithDevice)
{
    ASSERT_TRUE(audio.hasDevice());
    checkMusicStates(audio, track);
}

TEST_F(AudioDeviceTest, TheSameEffectOverlapsItself)
{
    audio.preloadEffect(track);
    audio.playEffect(track);
    audio.playEffect(track);
    EXPECT_EQ(Mix_Playing(-1), 2);
    checkMissingFiles(audio, folder.file("missing.mp3"));
    TempFolder::write(folder.file("broken.wav"), "RIFF but not audio");
    checkMissingFiles(audio, folder.file("broken.wav"));
}
