#pragma once

#include <functional>

#include "CommandLine.h"
#include "app/GameApplication.h"

/// What runs the game once the command line asks for it: the host's options and the game's
/// launch options in, the program's exit status out.
using RunGame = std::function<int(const HostOptions& options, const LaunchOptions& launch)>;

/// The start every host shares: reads the command line, answers help, the version and a bad
/// line itself, else runs `run`; a start that fails prints one line and gives its exit status.
int hostMain(int argc, char** argv, const RunGame& run);
