#pragma once

#include <string>
#include <vector>

namespace engine {

/// The languages the user prefers, most wanted first, as lower-case ISO 639 codes ("de"): the
/// system's preferred locales, then those of LC_ALL, LC_MESSAGES and LANG. Each code comes once;
/// "C" and "POSIX" name no language.
std::vector<std::string> preferredLanguages();

/// The language code of a locale name such as "de_DE.UTF-8@euro" or "pt-BR"; empty for "C",
/// "POSIX" or anything that does not start with two or three letters.
std::string languageOfLocale(const std::string& locale);

} // namespace engine
