#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/engine/TempFolder.h"

/// Writes `content` to the relative path `name` under `folder`, creating its folders.
inline void writeResource(const TempFolder& folder, const std::string& name, const std::string& content)
{
    std::filesystem::path target = folder.path() / name;
    std::filesystem::create_directories(target.parent_path());
    TempFolder::write(target.string(), content);
}

/// Lines of a captured stream, for "one message, once" checks.
inline long countLines(const std::string& text)
{
    return std::count(text.begin(), text.end(), '\n');
}
