/*
 * Reads and writes the player's preferences in the engine's key-value store, with keys, defaults
 * and ranges taken from one table. The constructor copies the keys into mSettings and then fills
 * in missing values; keyOf() looks only in mSettings, so before initialize() it finds no key.
 * Write outcomes reach SaveState through report(): a foreground flush reports at once, a
 * background one when reportFinishedWrite() or finishWrites() collects its result.
 */
#include "shell/SettingsManager.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>

#include "engine/services/UserDefault.h"
#include "shell/SaveState.h"

SettingsManager* SettingsManager::mSettingsManager = nullptr;
std::map<int, std::string> SettingsManager::mSettings;

namespace {

struct Default {
    std::string key;
    std::string value; // as stored
    int lowest = 0;    // the range of a number; both 0 for a switch
    int highest = 0;
};

const std::map<int, Default>& defaults()
{
    static const std::map<int, Default> table = {
        {PrefSound, {"sound", "true"}},
        {PrefFirstPlay, {"first.play", "true"}},
        {PrefFullscreen, {"fullscreen", "false"}},
        {PrefHitFeedback, {"hit.feedback", "true"}},
        {PrefHighContrast, {"high.contrast", "false"}},
        {PrefMusicVolume, {"music.volume", "100", 0, 100}},
        {PrefEffectsVolume, {"effects.volume", "100", 0, 100}},
        {PrefGameSpeed, {"game.speed", "1", 1, 3}},
    };
    return table;
}

const Default* defaultOf(int id)
{
    const auto found = defaults().find(id);
    // Points into the static table, so the pointer stays valid for the whole run.
    return found == defaults().end() ? nullptr : &found->second;
}

engine::UserDefault& store()
{
    return engine::UserDefault::instance();
}

// How SaveState knows this store.
constexpr const char* kStore = "preferences";

/// A failed write keeps the old file, says so once per failure and stays reported until a
/// write gets through.
void report(bool written)
{
    if (written) {
        SaveState::reportSuccess(kStore);
        return;
    }
    std::cerr << "stonewatch: cannot write the preferences to " << store().filePath() << "\n";
    SaveState::reportFailure(kStore, "cannot write " + store().filePath());
}

void flushStore()
{
    report(store().flush());
}

/// The store key of a preference; "" for an id without one.
std::string keyOf(int id)
{
    auto found = SettingsManager::mSettings.find(id);
    return found == SettingsManager::mSettings.end() ? std::string() : found->second;
}

bool holdsValue(int id)
{
    // An empty stored text counts as no value, so initPrefsById() replaces it with the default.
    return !store().getStringForKey(keyOf(id), "").empty();
}

bool isNumber(const Default& entry)
{
    // A switch leaves both bounds at 0, so a number needs two different bounds to be recognised as
    // one.
    return entry.lowest != entry.highest;
}

} // namespace

SettingsManager::SettingsManager()
{
    for (const auto& [id, entry] : defaults()) mSettings[id] = entry.key;
    // Needs the keys of the loop above, because initPrefsById() finds them through keyOf().
    for (const auto& [id, key] : mSettings) initPrefsById(id);
    // A damaged file was read as empty; writing the defaults now would lose it for nothing.
    if (!store().loadedDamaged()) flushStore();
}

void SettingsManager::initialize()
{
    if (mSettingsManager) return;
    mSettingsManager = new SettingsManager(); // lives for the whole run
}

void SettingsManager::shutdown()
{
    // Comes first, so that the outcome of a background write still reaches SaveState before the
    // manager goes.
    finishWrites();
    delete mSettingsManager;
    mSettingsManager = nullptr;
    mSettings.clear();
}

bool SettingsManager::prefsById(int id)
{
    return store().getBoolForKey(keyOf(id), false);
}

bool SettingsManager::prefsOrDefault(int id)
{
    const Default* entry = defaultOf(id);
    // Takes the key from the defaults table when it can, so a known id also works before
    // initialize() has filled mSettings.
    return store().getBoolForKey(entry ? entry->key : keyOf(id), entry && entry->value == "true");
}

void SettingsManager::storePrefsById(int id, bool value)
{
    const Default* entry = defaultOf(id);
    if (!entry || isNumber(*entry)) return;
    // Makes the key known to keyOf(), so later reads by id find the value even if initialize() has
    // not run.
    mSettings[id] = entry->key;
    store().setBoolForKey(entry->key, value);
    flushStore();
}

void SettingsManager::setPrefsById(int id, bool value, Write write)
{
    if (!holdsValue(id)) return;
    store().setBoolForKey(keyOf(id), value);
    // The outcome is not known yet at this point; a later reportFinishedWrite() or finishWrites()
    // picks it up.
    if (write == Write::InBackground) store().flushInBackground();
    else flushStore();
}

void SettingsManager::reportFinishedWrite()
{
    if (const std::optional<bool> written = store().finishedWrite()) report(*written);
}

void SettingsManager::finishWrites()
{
    if (const std::optional<bool> written = store().finishWrites()) report(*written);
}

void SettingsManager::retryFailedSave()
{
    // Does nothing once shutdown() has dropped the manager, so a last retry has to come before it.
    if (mSettingsManager) flushStore();
}

void SettingsManager::initPrefsById(int id)
{
    const Default* entry = defaultOf(id);
    if (!holdsValue(id) && entry && !keyOf(id).empty()) store().setStringForKey(keyOf(id), entry->value);
}

int SettingsManager::numberById(int id)
{
    const Default* entry = defaultOf(id);
    if (!entry || !isNumber(*entry)) return 0;
    const std::string text = store().getStringForKey(keyOf(id), entry->value);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "80" gives 80, but "80x" stops short of the end and falls
    // back to the default, as do an empty text and a number too large for int.
    if (error != std::errc() || end != text.data() + text.size())
        std::from_chars(entry->value.data(), entry->value.data() + entry->value.size(), value);
    // A stored music volume of "250" comes out as 100, and a stored game speed of "0" as 1.
    return std::clamp(value, entry->lowest, entry->highest);
}

void SettingsManager::setNumberById(int id, int value)
{
    const Default* entry = defaultOf(id);
    if (!entry || !isNumber(*entry) || keyOf(id).empty()) return;
    // Clamped before it is stored, so setting the game speed to 9 writes "3".
    store().setStringForKey(keyOf(id), std::to_string(std::clamp(value, entry->lowest, entry->highest)));
    flushStore();
}
