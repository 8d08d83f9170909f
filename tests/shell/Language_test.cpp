/*
 * Checks how the game chooses its language, switches it and looks up texts, then goes through the
 * shipped strings files and the font. The language is static state, so the fixture resets it
 * before and after a test. The first tests drive Language::initialize and Language::set and read
 * the outcome through the current code, the stored preference and localizedString. The later ones
 * parse the shipped files directly, so a missing key shows up instead of being covered by the
 * fallback to English.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellFiles.h"
#include "db/DBManager.h"
#include "engine/TempFolder.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/core/Ref.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "shell/FontUtility.h"
#include "shell/Language.h"
#include "shell/LocalizedString.h"
#include "support/BattleFixture.h"

namespace {

class LanguageTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        Language::reset();
    }
    void TearDown() override
    {
        // Undoes the set-up in reverse order: the language is reset while what the base fixture
        // prepared is still there.
        Language::reset();
        BattleTest::TearDown();
    }
};

// One start of the game: the stored preference, the languages the system prefers in their order,
// and the code that must be chosen.
struct ChoiceCase {
    std::string stored;
    std::vector<std::string> preferred;
    std::string expected;
};

TEST_F(LanguageTest, TheStoredChoiceWinsThenTheFirstLanguageSpokenThenEnglish)
{
    // In the second row "ja" is passed over because the game does not speak it, and "fr" wins over
    // "de" by coming earlier. In the third row neither language is spoken, which leaves English.
    const ChoiceCase cases[] = {
        {"", {}, "en"},
        {"", {"ja", "fr", "de"}, "fr"},
        {"", {"pt", "nl"}, "en"},
        {"es", {"de"}, "es"},
        {"tlh", {"de"}, "de"}, // a choice the game no longer speaks is passed over
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE("stored \"" + c.stored + "\", expected " + c.expected);
        // The rows share one preference key, so a row overwrites the choice of the row before it,
        // with an empty text where nothing is stored. There is no reset in between, so initialize
        // has to decide afresh.
        engine::UserDefault::instance().setStringForKey(Language::kPreferenceKey, c.stored);
        Language::initialize(c.preferred);
        EXPECT_EQ(Language::current(), c.expected);
    }
}

TEST_F(LanguageTest, SwitchingKeepsTheChoiceAndChangesTheTexts)
{
    int changes = 0;
    // The layer has no parent, so this Ref is what keeps it alive while it observes.
    engine::Ref<engine::Layer> observer = engine::Layer::create();
    engine::NotificationCenter::instance().addObserver(observer, Language::kChangedNotification,
                                                       [&changes] { ++changes; });
    EXPECT_EQ(localizedString("menu.paused"), "Paused");
    ASSERT_TRUE(Language::set("de"));
    EXPECT_EQ(localizedString("menu.paused"), "Pause");
    // Choosing the language already in use succeeds but sends no notification.
    ASSERT_TRUE(Language::set("de"));
    EXPECT_EQ(changes, 1); // only a real change is announced
    // The callback refers to the local `changes`, so it must be removed before the test returns.
    engine::NotificationCenter::instance().removeObserver(observer, Language::kChangedNotification);
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey(Language::kPreferenceKey), "de");

    // A refused language changes neither the current one nor the stored choice.
    EXPECT_FALSE(Language::set("ja"));
    EXPECT_EQ(Language::current(), "de");
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey(Language::kPreferenceKey), "de");

    // A later start finds the choice, whatever the system prefers.
    Language::reset();
    Language::initialize({"fr"});
    EXPECT_EQ(Language::current(), "de");
    EXPECT_EQ(localizedString("button.buy"), "KAUFEN");
}

TEST_F(LanguageTest, AKeyTheLanguageLacksFallsBackToEnglishAndRecordsToTheirOwnText)
{
    TempFolder resources;
    // "a" is in both files, "b" in the English one alone and "c" in neither, which covers the
    // three outcomes of a lookup: "un", "two" and an empty text.
    writeResource(resources, "en.lproj/Localizable.strings", "\"a\" = \"one\";\n\"b\" = \"two\";\n");
    writeResource(resources, "fr.lproj/Localizable.strings", "\"a\" = \"un\";\n\"skill.3.name\" = \"Énergie\";\n");
    engine::FileUtils::setResourceRoot(resources.path().string());
    ASSERT_TRUE(Language::set("fr"));
    EXPECT_EQ(localizedString("a"), "un");
    EXPECT_EQ(localizedString("b"), "two");
    EXPECT_EQ(localizedString("c"), "");
    EXPECT_EQ(localizedRecordText("skill", 3, "name", "Magic Energy"), "Énergie");
    // Neither file has "skill.4.name", so the text handed in comes back, where localizedString
    // would answer with an empty one.
    EXPECT_EQ(localizedRecordText("skill", 4, "name", "Magic Refill"), "Magic Refill");
}

// Key → text of one shipped strings file.
std::map<std::string, std::string> stringsOf(const std::string& language)
{
    // The path starts at the packaged resources and not at the current resource root. A file that
    // cannot be opened gives an empty map.
    std::ifstream in(std::filesystem::path(STONEWATCH_RESOURCES_DIR) / (language + ".lproj") / "Localizable.strings");
    std::map<std::string, std::string> texts;
    // Lines that yield no entry are skipped, and emplace keeps the first text of a repeated key.
    for (std::string line; std::getline(in, line);)
        if (auto entry = parseLocalizedLine(line)) texts.emplace(entry->first, entry->second);
    return texts;
}

// Counts the "%s" marks in a text. The search resumes two characters after a hit: in "%s of %s" it
// finds positions 0 and 6 and answers 2.
int placeholders(const std::string& text)
{
    int count = 0;
    for (auto at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++count;
    return count;
}

// Every language has every English key with as many values, and a name and a description for
// every skill and turret the database holds.
TEST_F(LanguageTest, EveryLanguageTranslatesEveryText)
{
    const auto english = stringsOf("en");
    // With an empty English map the comparison below would pass without checking anything.
    ASSERT_GT(english.size(), 20u);
    std::vector<std::string> recordKeys;
    for (const DBSkill& skill : DBManager::fetchSkillItems())
        for (const char* part : {".name", ".description"})
            recordKeys.push_back("skill." + std::to_string(skill.getId()) + part);
    for (const DBTurret& turret : DBManager::fetchTurretItems())
        for (const char* part : {".name", ".description"})
            recordKeys.push_back("turret." + std::to_string(turret.getId()) + part);
    // Two keys for each of at least 13 + 6 = 19 records make 38. An empty or shortened database
    // fails here.
    ASSERT_GE(recordKeys.size(), 2 * (13u + 6u));

    for (const Language::Entry& language : Language::available()) {
        // English is the measure for the others. Its file is not asked for the record keys either,
        // since a record's own text serves when a key is missing.
        if (std::string(language.code) == "en") continue;
        SCOPED_TRACE(language.code);
        const auto texts = stringsOf(language.code);
        for (const auto& [key, text] : english) {
            const auto found = texts.find(key);
            if (found == texts.end()) {
                ADD_FAILURE() << "missing " << key;
                // Goes on to the next key, so one run reports all the gaps, and `found` is not
                // dereferenced at the end of the map.
                continue;
            }
            // The number of marks is compared, not their place, so a translation may order its
            // sentence differently.
            EXPECT_EQ(placeholders(found->second), placeholders(text)) << key;
        }
        for (const std::string& key : recordKeys) EXPECT_EQ(texts.count(key), 1u) << "missing " << key;
    }
}

TEST_F(LanguageTest, TheFontDrawsEveryLetterOfEveryText)
{
    const std::string font = engine::FileUtils::fullPathForFilename(FontUtility::kFontFile);
    for (const Language::Entry& language : Language::available()) {
        for (const auto& [key, text] : stringsOf(language.code)) {
            SCOPED_TRACE(std::string(language.code) + " " + key);
            EXPECT_TRUE(engine::Label::missingGlyphs(text, font).empty()) << text;
            engine::Label* label = engine::Label::create(text, font, 20);
            ASSERT_NE(label, nullptr);
            // An empty text or one of blanks alone has nothing to draw, so no width is asked of
            // it.
            if (text.find_first_not_of(" ") != std::string::npos) {
                EXPECT_GT(label->getContentSize().width, 0) << text;
            }
        }
    }
    // The check itself finds a letter the font lacks.
    EXPECT_EQ(engine::Label::missingGlyphs("Stein \xE7\x9F\xB3", font), U"\u77F3");
}

} // namespace
