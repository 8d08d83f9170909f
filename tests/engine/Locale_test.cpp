/*
 * Checks how a locale name is cut down to a language code and how the preferred languages are
 * gathered from the environment, which ScopedEnv sets for the test.
 */
#include "engine/services/Locale.h"

#include <gtest/gtest.h>

#include "engine/ScopedEnv.h"

namespace {

TEST(Locale, TheLanguageOfALocaleNameIsItsLeadingCode)
{
    // A code is two or three letters, given in lower case. `C`, `POSIX`, a longer word and a code
    // with a digit all give an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"fr", "fr"}, {"es-419", "es"}, {"pt_BR@latin", "pt"}, {"FR_fr", "fr"},
        {"ast_ES", "ast"}, {"C", ""}, {"C.UTF-8", ""}, {"POSIX", ""}, {"", ""}, {"english", ""}, {"d3_DE", ""}};
    for (const auto& [locale, code] : cases) EXPECT_EQ(engine::languageOfLocale(locale), code) << locale;
}

TEST(Locale, TheSystemsLocalesComeFirstThenTheLocaleVariablesEachOnce)
{
    const ScopedEnv language("LANGUAGE", nullptr);
    const ScopedEnv lang("LANG", "fr_FR.UTF-8");
    const ScopedEnv messages("LC_MESSAGES", "es_ES.UTF-8");
    const ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    // LANG comes first here, then LC_ALL ahead of LC_MESSAGES.
    EXPECT_EQ(engine::preferredLanguages(), (std::vector<std::string>{"fr", "de", "es"}));

    // These replace the values set above: `C` names no language and null removes the variable, so
    // nothing remains to list.
    const ScopedEnv plain("LANG", "C.UTF-8");
    const ScopedEnv none("LC_ALL", nullptr);
    const ScopedEnv noMessages("LC_MESSAGES", nullptr);
    EXPECT_TRUE(engine::preferredLanguages().empty());
}

} // namespace
