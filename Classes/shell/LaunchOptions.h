#pragma once

/// What the player asked of the game on the host's command line; the host fills it before
/// the application starts.
struct LaunchOptions {
    bool autoplay = false; // the built-in player plays
    int stages = 0;        // the built-in player stops after this many stages; 0: never

    static LaunchOptions& current()
    {
        static LaunchOptions options;
        return options;
    }
};
