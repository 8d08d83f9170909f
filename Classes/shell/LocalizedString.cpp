#include "shell/LocalizedString.h"

#include <iostream>
#include <map>
#include <set>
#include <string_view>

#include "engine/services/FileUtils.h"
#include "shell/Language.h"

namespace {

std::string stringsFile(const std::string& language)
{
    return language + ".lproj/Localizable.strings";
}

std::map<std::string, std::string>& table()
{
    static std::map<std::string, std::string> strings;
    return strings;
}

// The language the table was read in: a change of language reads it again.
std::string& tableLanguage()
{
    static std::string language;
    return language;
}

std::set<std::string>& missingReported()
{
    static std::set<std::string> reported;
    return reported;
}

std::string_view trimBlanks(std::string_view s)
{
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string_view dropLeading(std::string_view s, char c)
{
    while (!s.empty() && s.front() == c) s.remove_prefix(1);
    return s;
}

std::string_view dropTrailing(std::string_view s, char c)
{
    while (!s.empty() && s.back() == c) s.remove_suffix(1);
    return s;
}

std::string expandNewlines(std::string_view s)
{
    std::string result;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += s[i];
        }
    }
    return result;
}

std::optional<std::string> readStringsFile(const std::string& file)
{
    std::string path = engine::FileUtils::fullPathForFilename(file);
    std::optional<std::string> content = engine::FileUtils::readFile(path);
    if (!content && missingReported().insert(path).second)
        std::cerr << "stonewatch: cannot read " << path << ": its texts will be missing\n";
    return content;
}

// Adds the lines of one strings file to the table, which keeps the first text of a key; the text
// of the last line with `key`, when there is one.
std::optional<std::string> readInto(std::map<std::string, std::string>& strings, const std::string& file,
                                    const std::string& key)
{
    std::optional<std::string> content = readStringsFile(file);
    if (!content) return std::nullopt;
    std::optional<std::string> answer;
    std::size_t start = 0;
    while (start <= content->size()) {
        std::size_t end = content->find('\n', start);
        if (end == std::string::npos) end = content->size();
        if (auto entry = parseLocalizedLine(content->substr(start, end - start))) {
            if (entry->first == key) answer = entry->second;
            strings.emplace(std::move(entry->first), std::move(entry->second));
        }
        start = end + 1;
    }
    return answer;
}

} // namespace

// The file's own rules, kept as the shipped strings files rely on them: the character just
// before the first "=" is dropped from the key, and a carriage return is part of its line.
std::optional<std::pair<std::string, std::string>> parseLocalizedLine(const std::string& line)
{
    if (line.find("/*") != std::string::npos || line.find("*/") != std::string::npos) return std::nullopt;
    std::size_t p = line.find('=');
    if (p == std::string::npos) return std::nullopt;
    std::string_view whole = line;
    std::string_view rawKey = p == 0 ? whole : whole.substr(0, p - 1);
    std::string_view key = dropTrailing(dropLeading(trimBlanks(rawKey), '"'), '"');
    std::string_view text = dropLeading(trimBlanks(whole.substr(p + 1)), '"');
    text = dropTrailing(dropTrailing(text, ';'), '"');
    return std::pair{std::string(key), expandNewlines(text)};
}

std::string localizedString(const std::string& key)
{
    auto& strings = table();
    if (tableLanguage() != Language::current()) {
        resetLocalizedStrings();
        tableLanguage() = Language::current();
    }
    if (!strings.empty()) {
        auto found = strings.find(key);
        return found == strings.end() ? std::string() : found->second;
    }
    // The lookup that reads a file answers with the last line of the key; the table keeps the first.
    const std::string& language = Language::current();
    std::optional<std::string> answer;
    if (language != "en") answer = readInto(strings, stringsFile(language), key);
    // English gives every key the language lacks.
    std::optional<std::string> english = readInto(strings, stringsFile("en"), key);
    return answer ? *answer : english.value_or("");
}

std::string localizedStringOr(const std::string& key, const std::string& fallback)
{
    localizedString(key); // reads the table when it is not yet read
    auto found = table().find(key);
    return found == table().end() ? fallback : found->second;
}

std::string localizedRecordText(const std::string& kind, int id, const std::string& part, const std::string& text)
{
    return localizedStringOr(kind + "." + std::to_string(id) + "." + part, text);
}

void resetLocalizedStrings()
{
    table().clear();
    missingReported().clear();
}
