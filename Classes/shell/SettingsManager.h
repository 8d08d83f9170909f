#pragma once

#include <map>
#include <string>

/// Preference ids.
enum PrefId : int {
    PrefSound = 0,        // "sound": effects and music on
    PrefFirstPlay = 1,    // "first.play": the start button was never pressed
    PrefFullscreen = 2,   // "fullscreen": start on the whole screen (off)
    PrefHitFeedback = 3,  // "hit.feedback": flash and shake when the wall is hit (on)
    PrefHighContrast = 4, // "high.contrast": health strips show their lost part in a clear colour (off)
    PrefMusicVolume = 5,  // "music.volume": 0 to 100 (100)
    PrefEffectsVolume = 6, // "effects.volume": 0 to 100 (100)
    PrefGameSpeed = 7,    // "game.speed": steps of battle per frame, 1 to 3 (1)
};

/// The player's preferences in the engine's key-value store, each written with its default on
/// first start: switches (sound and first play start true) and numbers kept in their range.
class SettingsManager {
public:
    /// Creates the manager once: writes the missing defaults and flushes the store, unless the
    /// stored file was damaged: that one stays as it is until a preference changes.
    static void initialize();
    /// Drops the manager once its writes have ended; the next initialize() runs as on a new
    /// start (tests restart with it).
    static void shutdown();
    /// False when nothing is stored.
    static bool prefsById(int id);
    /// The stored switch, or its default when nothing is stored.
    static bool prefsOrDefault(int id);
    /// When a changed preference reaches the file.
    enum class Write {
        Now,          // before the call returns; its outcome reported at once
        InBackground, // on a worker, for a frame that must not wait for the disk
    };
    /// Stores and writes the file, but only when the key already holds a value.
    static void setPrefsById(int id, bool value, Write write = Write::Now);
    /// Reports how a background write went once it has ended (called every frame).
    static void reportFinishedWrite();
    /// Waits for a background write still running and reports how it went (before the end).
    static void finishWrites();
    /// Writes the default when the key holds nothing.
    static void initPrefsById(int id);
    /// A number preference, its default when the stored text is no number, kept in its range.
    static int numberById(int id);
    /// Stores the value put in range and flushes; nothing for an id that is no number.
    static void setNumberById(int id, int value);
    /// Stores a switch whether or not it holds a value yet, and flushes.
    static void storePrefsById(int id, bool value);
    /// Writes the preferences again (at the end of a run, after a failed write).
    static void retryFailedSave();

    static SettingsManager* mSettingsManager;
    static std::map<int, std::string> mSettings; // id → key in the store

private:
    SettingsManager();
};
