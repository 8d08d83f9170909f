#pragma once

#include <map>
#include <string>

#include "shell/SoundId.h"

/// The sound table, the effects and the one background music track kept in step with the
/// sound preference. Files live under the packaged folder "mfx".
class SoundManager {
public:
    /// Fills the table once and preloads every file.
    static void initialize();
    /// Forgets the table and the music state (tests start afresh with it).
    static void shutdown();
    /// Plays the effect once when the sound is on; effects may overlap.
    static void playSound(int id);
    /// Asks for music `id` (0 for none): resumes it when it is the track already playing,
    /// starts it looping otherwise; with the sound off only remembers it.
    static void playMusic(int id);
    /// Brings the music in line with the sound preference.
    static void updateBackgroundMusic();
    static void pauseBackgroundMusic();

    static std::map<int, std::string> mSounds;
    static int mMusicId;
    static bool mIsPlaying;

private:
    static std::string fullPath(int id);
    static void startMusic(int id);
};
