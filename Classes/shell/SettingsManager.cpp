#include "shell/SettingsManager.h"

#include <iostream>

#include "engine/services/UserDefault.h"
#include "shell/SaveState.h"

SettingsManager* SettingsManager::mSettingsManager = nullptr;
std::map<int, std::string> SettingsManager::mSettings;

namespace {

// Both preferences start true.
constexpr bool kDefaultValue = true;

engine::UserDefault& store()
{
    return engine::UserDefault::instance();
}

// How SaveState knows this store.
constexpr const char* kStore = "preferences";

/// Writes the store; a failed write keeps the old file, says so once per failure and stays
/// reported until a write gets through.
void flushStore()
{
    if (store().flush()) {
        SaveState::reportSuccess(kStore);
        return;
    }
    std::cerr << "stonewatch: cannot write the preferences to " << store().filePath() << "\n";
    SaveState::reportFailure(kStore, "cannot write " + store().filePath());
}

/// The store key of a preference; "" for an id without one.
std::string keyOf(int id)
{
    auto found = SettingsManager::mSettings.find(id);
    return found == SettingsManager::mSettings.end() ? std::string() : found->second;
}

bool holdsValue(int id)
{
    return !store().getStringForKey(keyOf(id), "").empty();
}

} // namespace

SettingsManager::SettingsManager()
{
    mSettings = {{PrefSound, "sound"}, {PrefFirstPlay, "first.play"}};
    for (const auto& [id, key] : mSettings) initPrefsById(id);
    flushStore();
}

void SettingsManager::initialize()
{
    if (mSettingsManager) return;
    mSettingsManager = new SettingsManager(); // lives for the whole run
}

void SettingsManager::shutdown()
{
    delete mSettingsManager;
    mSettingsManager = nullptr;
    mSettings.clear();
}

bool SettingsManager::prefsById(int id)
{
    return store().getBoolForKey(keyOf(id), false);
}

void SettingsManager::setPrefsById(int id, bool value)
{
    if (!holdsValue(id)) return;
    store().setBoolForKey(keyOf(id), value);
    flushStore();
}

void SettingsManager::retryFailedSave()
{
    if (mSettingsManager) flushStore();
}

void SettingsManager::initPrefsById(int id)
{
    if (!holdsValue(id) && !keyOf(id).empty()) store().setBoolForKey(keyOf(id), kDefaultValue);
}
