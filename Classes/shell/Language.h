#pragma once

#include <string>
#include <vector>

/// The language of the game's texts: the player's choice kept in the preferences, else the
/// first of the system's preferred languages the game speaks, else English.
class Language {
public:
    struct Entry {
        const char* code; // ISO 639 ("de"), also the name of its strings folder ("de.lproj")
        const char* name; // in the language itself ("Deutsch"), for the settings
    };

    /// Every language the game speaks, English first.
    static const std::vector<Entry>& available();
    /// Picks the language at start: the stored choice, else the first of `preferred` (codes,
    /// most wanted first) that the game speaks, else English.
    static void initialize(const std::vector<std::string>& preferred);
    /// The language in use ("en" before initialize()).
    static const std::string& current();
    /// Switches the texts to `code`, keeps the choice in the preferences and posts
    /// kChangedNotification, so that a screen on show can make its labels again (labels made
    /// from then on use the language). False, and nothing changes, for a language the game
    /// does not speak.
    static bool set(const std::string& code);
    /// Back to English with nothing chosen (tests start from it).
    static void reset();

    static constexpr const char* kPreferenceKey = "language";
    static constexpr const char* kChangedNotification = "language.changed";
};
