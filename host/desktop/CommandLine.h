#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/PlayerKind.h"

/// What the player asked for on the command line.
struct HostOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string dataDir;      // empty: the default data folder
    std::string resourcesDir; // empty: the installed or the source tree's Resources/
    bool headless = false;
    std::optional<std::int64_t> frames; // stop after this many frames
    std::string screenshot;     // PNG of the last frame
    bool autoplay = false;
    PlayerKind player = PlayerKind::Perfect;
    std::optional<int> stages;
    std::optional<std::uint32_t> seed;
    bool links = true;
};

/// The command line read into options, or the reason it cannot be.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };

    /// `arguments` without the program name. Options take their value as the next argument
    /// or after "=" ("--window 800x600", "--window=800x600"); the last of a repeated option wins.
    static CommandLine parse(const std::vector<std::string>& arguments);
    static std::string usage();

    Action action = Action::Run;
    HostOptions options;
    std::string error; // one line naming the argument and the problem
};
