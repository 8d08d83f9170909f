/*
 * Reduces locale names to bare language codes and gathers them in order of preference, skipping
 * names without a code and codes already listed.
 */
#include "engine/services/Locale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <SDL.h>

namespace engine {

std::string languageOfLocale(const std::string& locale)
{
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    // A name made of letters alone passes the first test, so the character after the code is read
    // only where there is one. "pt-BR" gives "pt"; "POSIX" gives five letters and is refused
    // below.
    const bool delimited = code.size() == locale.size() || std::string("_-.@").find(locale[code.size()]) != std::string::npos;
    if (code.size() < 2 || code.size() > 3 || !delimited) return {};
    return code;
}

std::vector<std::string> preferredLanguages()
{
    std::vector<std::string> codes;
    const auto add = [&codes](const std::string& locale) {
        const std::string code = languageOfLocale(locale);
        if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    };
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null.
        for (const SDL_Locale* locale = locales; locale->language; ++locale) add(locale->language);
        SDL_free(locales);
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable)) add(value);
    return codes;
}

} // namespace engine
