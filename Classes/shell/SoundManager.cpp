/*
 * Maps sound ids to files and drives the audio engine as the sound preference allows. mMusicId
 * remembers the music last asked for, even while the sound is off, and mIsPlaying decides whether
 * updateBackgroundMusic() resumes that track or starts it. Pausing changes neither of them, so the
 * music can go on once the sound is back.
 */
#include "shell/SoundManager.h"

#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "shell/SettingsManager.h"

std::map<int, std::string> SoundManager::mSounds;
int SoundManager::mMusicId = SoundNone;
bool SoundManager::mIsPlaying = false;

namespace {

engine::Audio& audio()
{
    return engine::Audio::instance();
}

bool soundOn()
{
    return SettingsManager::prefsById(PrefSound);
}

} // namespace

void SoundManager::initialize()
{
    // A filled table marks the set-up as done, so a second call does not preload the files again.
    if (!mSounds.empty()) return;
    mSounds = {
        {SoundTurretShot, "mfx/turret_shot.mp3"},
        {SoundEnemyShot, "mfx/enemy_shot.mp3"},
        {SoundEnemyExplode, "mfx/enemy_explode.mp3"},
        {SoundStrikeExplode, "mfx/strike_explode.mp3"},
        {SoundStopExplode, "mfx/stop_explode.mp3"},
        {SoundShieldOn, "mfx/shield_on.mp3"},
        {SoundShieldHit, "mfx/shield_hit.mp3"},
        {SoundMusicGame, "mfx/music_game.mp3"},
        {SoundMusicMenu, "mfx/music_menu.mp3"},
    };
    for (const auto& [id, file] : mSounds) audio().preloadEffect(fullPath(id));
}

void SoundManager::shutdown()
{
    audio().stopBackgroundMusic();
    mSounds.clear();
    mMusicId = SoundNone;
    mIsPlaying = false;
}

std::string SoundManager::fullPath(int id)
{
    auto found = mSounds.find(id);
    return found == mSounds.end() ? std::string() : engine::FileUtils::fullPathForFilename(found->second);
}

void SoundManager::startMusic(int id)
{
    std::string path = fullPath(id);
    if (!path.empty()) audio().playBackgroundMusic(path, true);
    // Means started, not audible: it stays true through a pause.
    mIsPlaying = true;
}

void SoundManager::playSound(int id)
{
    std::string path = fullPath(id);
    if (soundOn() && !path.empty()) audio().playEffect(path);
}

void SoundManager::playMusic(int id)
{
    if (!soundOn()) {
        // The track asked for now has not been started, so updateBackgroundMusic() must start it
        // later and not resume an older one.
        mIsPlaying = false;
    } else if (id != SoundNone) {
        if (mIsPlaying && id == mMusicId) audio().resumeBackgroundMusic();
        else startMusic(id);
    }
    // Set last, because the comparison above needs the previous id.
    mMusicId = id;
}

void SoundManager::updateBackgroundMusic()
{
    if (!soundOn()) {
        pauseBackgroundMusic();
    } else if (mMusicId != SoundNone) {
        if (mIsPlaying) audio().resumeBackgroundMusic();
        else startMusic(mMusicId);
    }
}

void SoundManager::pauseBackgroundMusic()
{
    if (audio().isBackgroundMusicPlaying()) audio().pauseBackgroundMusic();
}
