#include "shell/SettingsManager.h"

#include <iostream>

#include "engine/services/UserDefault.h"

SettingsManager* SettingsManager::mSettingsManager = nullptr;
std::map<int, std::string> SettingsManager::mSettings;

namespace {

// Both preferences start true.
constexpr bool kDefaultValue = true;

engine::UserDefault& store()
{
    return engine::UserDefault::instance();
}

/// Writes the store; a failed write keeps the old file and says so once per failure.
void flushStore()
{
    if (!store().flush()) std::cerr << "stonewatch: cannot write the preferences to " << store().filePath() << "\n";
}

bool holdsValue(int id)
{
    return !store().getStringForKey(SettingsManager::mSettings[id], "").empty();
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
    return store().getBoolForKey(mSettings[id], false);
}

void SettingsManager::setPrefsById(int id, bool value)
{
    if (!holdsValue(id)) return;
    store().setBoolForKey(mSettings[id], value);
    flushStore();
}

void SettingsManager::initPrefsById(int id)
{
    if (!holdsValue(id)) store().setBoolForKey(mSettings[id], kDefaultValue);
}
