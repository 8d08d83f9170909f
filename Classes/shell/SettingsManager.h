#pragma once

#include <map>
#include <string>

/// Preference ids.
enum PrefId : int {
    PrefSound = 0,      // "sound": effects and music on
    PrefFirstPlay = 1,  // "first.play": the start button was never pressed
};

/// The player's boolean preferences in the engine's key-value store, each written with its
/// default (true) on first start.
class SettingsManager {
public:
    /// Creates the manager once: writes the missing defaults and flushes the store.
    static void initialize();
    /// Drops the manager; the next initialize() runs as on a new start (tests restart with it).
    static void shutdown();
    /// False when nothing is stored.
    static bool prefsById(int id);
    /// Stores and flushes at once, but only when the key already holds a value.
    static void setPrefsById(int id, bool value);
    /// Writes the default when the key holds nothing.
    static void initPrefsById(int id);
    /// Writes the preferences again (at the end of a run, after a failed write).
    static void retryFailedSave();

    static SettingsManager* mSettingsManager;
    static std::map<int, std::string> mSettings; // id → key in the store

private:
    SettingsManager();
};
