/*
 * Keeps the language code in use and decides which one that is. At start a stored choice wins over
 * the system's list, and both are checked against the table of available languages. A later switch
 * is stored first, then takes effect, then is announced, so observers already see the new code.
 */
#include "shell/Language.h"

#include <algorithm>

#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

namespace {

std::string& chosen()
{
    static std::string code = "en";
    return code;
}

bool spoken(const std::string& code)
{
    const auto& languages = Language::available();
    return std::any_of(languages.begin(), languages.end(), [&code](const Language::Entry& entry) {
        return code == entry.code;
    });
}

void use(const std::string& code)
{
    chosen() = code; // the texts follow at their next lookup
}

} // namespace

const std::vector<Language::Entry>& Language::available()
{
    static const std::vector<Entry> languages = {
        {"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"}};
    return languages;
}

void Language::initialize(const std::vector<std::string>& preferred)
{
    const std::string stored = engine::UserDefault::instance().getStringForKey(kPreferenceKey);
    if (spoken(stored)) {
        use(stored);
        return;
    }
    // The order of `preferred` decides, not that of the table: "it", "fr", "de" gives "fr".
    const auto first = std::find_if(preferred.begin(), preferred.end(), spoken);
    use(first == preferred.end() ? "en" : *first);
}

const std::string& Language::current() { return chosen(); }

bool Language::set(const std::string& code)
{
    if (!spoken(code)) return false;
    engine::UserDefault& store = engine::UserDefault::instance();
    store.setStringForKey(kPreferenceKey, code);
    store.flush();
    // Choosing the language already in use still stores it, so it outranks the system's list at
    // the next start, but posts nothing.
    if (chosen() == code) return true;
    use(code);
    engine::NotificationCenter::instance().postNotification(kChangedNotification);
    return true;
}

void Language::reset() { use("en"); }
