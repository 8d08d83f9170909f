#pragma once

#include <optional>
#include <string>
#include <utility>

/// The text of `key` in "en.lproj/Localizable.strings", read on the first lookup and kept;
/// the empty text for a key that is not there (or when the file is missing).
std::string localizedString(const std::string& key);

/// The key and text one line of the strings file yields, or nothing for a line that is
/// ignored (a comment marker in it, or no "=").
std::optional<std::pair<std::string, std::string>> parseLocalizedLine(const std::string& line);

/// Forgets the table, so the next lookup reads the file again (tests change the file).
void resetLocalizedStrings();
