#include "shell/LocalizedString.h"

#include <iostream>
#include <map>
#include <string_view>

#include "engine/services/FileUtils.h"

namespace {

const char* const kStringsFile = "en.lproj/Localizable.strings";

std::map<std::string, std::string>& table()
{
    static std::map<std::string, std::string> strings;
    return strings;
}

bool& missingReported()
{
    static bool reported = false;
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

std::optional<std::string> readStringsFile()
{
    std::string path = engine::FileUtils::fullPathForFilename(kStringsFile);
    std::optional<std::string> content = engine::FileUtils::readFile(path);
    if (!content && !missingReported()) {
        std::cerr << "stonewatch: cannot read " << path << ": every text will be empty\n";
        missingReported() = true;
    }
    return content;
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
    if (!strings.empty()) {
        auto found = strings.find(key);
        return found == strings.end() ? std::string() : found->second;
    }
    std::optional<std::string> content = readStringsFile();
    if (!content) return {};
    // The lookup that reads the file answers with the last line of the key; the table keeps the first.
    std::string answer;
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

void resetLocalizedStrings()
{
    table().clear();
    missingReported() = false;
}
