#pragma once

#include <string>

namespace engine {

/// Background music (one looping stream) and preloaded sound effects on SDL_mixer.
/// Without an audio device (headless, CI) every call succeeds and plays nothing, but the
/// music state (playing, paused, stopped) is still tracked so that callers see the same answers.
class Audio {
public:
    static Audio& instance();

    /// Opens the audio device; false (and silent mode) when there is none.
    bool open(bool allowDevice);
    void close();
    bool hasDevice() const { return m_device; }

    /// Paths are full paths. A file that cannot be loaded is reported once on standard error.
    void preloadEffect(const std::string& path);
    /// Plays once; effects may overlap, even the same one.
    void playEffect(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    /// Path of the track last started ("" for none).
    const std::string& currentMusic() const { return m_musicPath; }
    /// Number of `playEffect` calls so far (tests).
    int effectsPlayed() const { return m_effectsPlayed; }

private:
    enum class MusicState { Stopped, Playing, Paused };
    bool m_device = false;
    MusicState m_state = MusicState::Stopped;
    std::string m_musicPath;
    int m_effectsPlayed = 0;
};

} // namespace engine
