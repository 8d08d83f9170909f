#pragma once

#include <filesystem>
#include <string>

/// What every host does with the game's two folders before the game starts.
namespace GameFolders {

/// The file that marks a folder as holding the game's files.
constexpr const char* kPackagedDatabase = "db/stonewatch.db";

bool holdsTheGame(const std::filesystem::path& resources);

/// Makes the data folder ready (created, leftovers of a crash removed, the packaged database
/// copied in on first start after its check), points the resource root and the preferences at
/// the folders and offers the host methods, the links only when `links`. "" or one line naming
/// the problem.
std::string prepare(const std::filesystem::path& resources, const std::filesystem::path& data, bool links);

} // namespace GameFolders
