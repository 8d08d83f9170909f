#pragma once

/// The program's exit statuses besides 0 (a normal end) and 1 (any other failure, such as no
/// display): each means one thing, so scripts and players can tell them apart.
namespace ExitStatus {

/// A bad argument, or a damaged installation (the game's own files).
constexpr int kBadInput = 2;
/// The progress file is damaged or was made by a newer version of the game.
constexpr int kDamagedProgress = 3;
/// The game ended with progress it could not save.
constexpr int kUnsavedProgress = 4;

} // namespace ExitStatus
