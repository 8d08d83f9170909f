/*
 * Plays one music track and overlapping effects through SDL_mixer, and tracks the same music state
 * when no device is open. Until `open` succeeds, a play call only checks that its file exists.
 * After that, effects are decoded on first use into a cache, while one music stream is kept and
 * replaced when another path is asked for. `close` frees both while the mixer is still open, then
 * shuts down what `open` started. Volumes are stored apart from the device, so they can be set at
 * any time.
 */
#include "engine/services/Audio.h"

#include <algorithm>
#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/services/FileUtils.h"

namespace engine {

namespace {

// Enough for the turret, several enemies and a spell to sound at once.
constexpr int kEffectChannels = 16;
constexpr int kBufferSamples = 2048;

} // namespace

Audio& Audio::instance()
{
    static Audio audio;
    return audio;
}

Audio::~Audio()
{
    // After SDL_Quit the mixer is gone with the process; only a live device is closed.
    if (m_device && SDL_WasInit(SDL_INIT_AUDIO)) close();
}

bool Audio::open(bool allowDevice)
{
    // A repeated call leaves the live device and its loaded sounds as they are, even when
    // `allowDevice` is now false.
    if (m_device) return true;
    if (!allowDevice) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "audio: no device (%s), running silent\n", SDL_GetError());
            return false;
        }
        m_ownsSubsystem = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG); // a missing decoder shows as a file that fails to load
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                      kBufferSamples) != 0) {
        std::fprintf(stderr, "audio: no device (%s), running silent\n", Mix_GetError());
        Mix_Quit();
        if (m_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsSubsystem = false;
        return false;
    }
    Mix_AllocateChannels(kEffectChannels);
    m_device = true;
    // Volumes set earlier were only stored. This must follow `m_device = true`, since
    // `applyVolumes` does nothing without a device.
    applyVolumes();
    return true;
}

void Audio::setMusicVolume(float volume)
{
    m_musicVolume = std::clamp(volume, 0.f, 1.f);
    applyVolumes();
}

void Audio::setEffectsVolume(float volume)
{
    m_effectsVolume = std::clamp(volume, 0.f, 1.f);
    applyVolumes();
}

void Audio::applyVolumes()
{
    if (!m_device) return;
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, a volume of 0.7 gives 89.6,
    // then 90.1, cut to 90.
    Mix_VolumeMusic(int(m_musicVolume * MIX_MAX_VOLUME + 0.5f));
    Mix_Volume(-1, int(m_effectsVolume * MIX_MAX_VOLUME + 0.5f));
}

void Audio::close()
{
    if (!m_device) return;
    // Playback stops before the chunks and the stream it reads are freed, and `freeLoaded` needs
    // the mixer still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    freeLoaded();
    Mix_CloseAudio();
    Mix_Quit();
    if (m_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_ownsSubsystem = false;
    m_device = false;
    m_state = MusicState::Stopped;
}

void Audio::freeLoaded()
{
    for (auto& [path, chunk] : m_effects) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    m_effects.clear();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_loadedMusic.clear();
}

void Audio::reportOnce(const std::string& path, const std::string& problem)
{
    // The path alone is the key, so a second, different problem with the same file is not printed.
    // The set outlives `close`.
    if (!m_reported.insert(path).second) return;
    std::fprintf(stderr, "audio: cannot load %s: %s\n", path.c_str(), problem.c_str());
}

bool Audio::checkFile(const std::string& path)
{
    if (FileUtils::fileExists(path)) return true;
    reportOnce(path, "no such file");
    return false;
}

Mix_Chunk* Audio::effect(const std::string& path)
{
    const auto found = m_effects.find(path);
    if (found != m_effects.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) reportOnce(path, Mix_GetError());
    // A failed load is stored as null too, so the file is not tried again on each shot, only after
    // `close` has emptied the cache.
    m_effects.emplace(path, chunk);
    return chunk;
}

void Audio::preloadEffect(const std::string& path)
{
    if (m_device) {
        effect(path);
    } else {
        checkFile(path);
    }
}

void Audio::playEffect(const std::string& path)
{
    // Counted before the device and the file are checked, so silent and failed effects count as
    // well.
    ++m_effectsPlayed;
    if (!m_device) {
        checkFile(path);
        return;
    }
    // Any free channel, so that shots overlap; with all channels busy the sound is dropped.
    if (Mix_Chunk* chunk = effect(path)) Mix_PlayChannel(-1, chunk, 0);
}

void Audio::playBackgroundMusic(const std::string& path, bool loop)
{
    // Both are set before anything can fail, so the early returns below leave the music stopped
    // while `currentMusic` names the path asked for.
    m_musicPath = path;
    m_state = MusicState::Stopped;
    if (!m_device) {
        if (checkFile(path)) {
            m_state = MusicState::Playing;
            ++m_musicStarts;
        }
        return;
    }
    // The same path reuses its loaded stream and just starts over. Another path frees the old
    // stream before loading, so a failed load leaves no track to fall back on.
    if (!m_music || m_loadedMusic != path) {
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        m_music = Mix_LoadMUS(path.c_str());
        m_loadedMusic = m_music ? path : "";
        if (!m_music) {
            reportOnce(path, Mix_GetError());
            return;
        }
    }
    if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0) {
        reportOnce(path, Mix_GetError());
        return;
    }
    Mix_ResumeMusic(); // a pause of the previous track must not carry over
    m_state = MusicState::Playing;
    ++m_musicStarts;
}

void Audio::pauseBackgroundMusic()
{
    // Pausing stopped music changes nothing, so a later resume cannot mark it as playing.
    if (m_state != MusicState::Playing) return;
    if (m_device) Mix_PauseMusic();
    m_state = MusicState::Paused;
}

void Audio::resumeBackgroundMusic()
{
    if (m_state != MusicState::Paused) return;
    if (m_device) Mix_ResumeMusic();
    m_state = MusicState::Playing;
}

void Audio::stopBackgroundMusic()
{
    if (m_device) Mix_HaltMusic();
    m_state = MusicState::Stopped;
}

bool Audio::isBackgroundMusicPlaying() const
{
    // With a device a track that was not looped ends by itself.
    return m_state == MusicState::Playing && (!m_device || Mix_PlayingMusic());
}

} // namespace engine
