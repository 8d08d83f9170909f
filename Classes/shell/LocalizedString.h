#pragma once

#include <optional>
#include <string>
#include <utility>

/// The text of `key` in the strings of the current language ("de.lproj/Localizable.strings"),
/// else in the English ones ("en.lproj/…"), read on the first lookup and kept; the empty text
/// for a key that is in neither (or when the files are missing).
std::string localizedString(const std::string& key);

/// The text of `key` as above, or `fallback` when no strings file has the key: names kept in the
/// database are the English text of the keys that translate them.
std::string localizedStringOr(const std::string& key, const std::string& fallback);

/// A text of a database record in the player's language: the strings' "<kind>.<id>.<part>"
/// ("skill.3.name", "turret.1.description"), else the record's own English `text`.
std::string localizedRecordText(const std::string& kind, int id, const std::string& part, const std::string& text);

/// The key and text one line of the strings file yields, or nothing for a line that is
/// ignored (a comment marker in it, or no "=").
std::optional<std::pair<std::string, std::string>> parseLocalizedLine(const std::string& line);

/// Forgets the table, so the next lookup reads the files again (tests and a change of language).
void resetLocalizedStrings();
