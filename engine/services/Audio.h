#pragma once

#include <map>
#include <set>
#include <string>

struct Mix_Chunk;
struct _Mix_Music; // SDL_mixer's Mix_Music

namespace engine {

/// Background music (one looping stream) and preloaded sound effects on SDL_mixer.
/// Without an audio device (headless, CI) every call succeeds and plays nothing, but the
/// music state (playing, paused, stopped) is still tracked so that callers see the same answers.
class Audio {
public:
    static Audio& instance();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Opens the audio device; false (and silent mode) when there is none.
    bool open(bool allowDevice);
    void close();
    bool hasDevice() const { return m_device; }

    /// Paths are full paths. A file that cannot be loaded is reported once on standard error.
    void preloadEffect(const std::string& path);
    /// Plays once; effects may overlap, even the same one.
    void playEffect(const std::string& path);
    /// Starts `path` from its beginning; a file that cannot be loaded leaves the music stopped.
    void playBackgroundMusic(const std::string& path, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    /// From 0 (silent) to 1 (full), heard at once, also by the track already playing; kept
    /// across a close and a reopen of the device.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float musicVolume() const { return m_musicVolume; }
    float effectsVolume() const { return m_effectsVolume; }
    /// Path of the track last started ("" for none).
    const std::string& currentMusic() const { return m_musicPath; }
    /// Number of `playEffect` calls so far (tests).
    int effectsPlayed() const { return m_effectsPlayed; }
    /// Number of tracks started from their beginning so far (tests tell a restart from a resume).
    int musicStarts() const { return m_musicStarts; }

private:
    enum class MusicState { Stopped, Playing, Paused };
    Audio() = default;
    ~Audio();
    /// Cached chunk of `path`, loaded on first use; null when it cannot be loaded.
    Mix_Chunk* effect(const std::string& path);
    /// Without a device nothing is decoded, but a missing file is still reported.
    bool checkFile(const std::string& path);
    void reportOnce(const std::string& path, const std::string& problem);
    void freeLoaded();
    void applyVolumes();

    bool m_device = false;
    bool m_ownsSubsystem = false; // we initialised SDL's audio and quit it on close
    std::map<std::string, Mix_Chunk*> m_effects; // owned; null marks a file that failed
    _Mix_Music* m_music = nullptr; // owned; the stream of m_loadedMusic
    std::string m_loadedMusic;
    std::set<std::string> m_reported;
    MusicState m_state = MusicState::Stopped;
    std::string m_musicPath;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    int m_effectsPlayed = 0;
    int m_musicStarts = 0;
};

} // namespace engine
