#pragma once

/// How many fixed steps of battle run per frame: 1, 2 or 3, kept in the preferences. Each step
/// is the same 1/60 s, so a stage ends the same at every speed, only sooner.
class GameSpeed {
public:
    static constexpr int kFastest = 3;
    static int current();
    /// Cycles 1, 2, 3, 1, stores the choice and posts kChangedNotification; the new speed.
    static int next();

    static constexpr const char* kChangedNotification = "game.speed.changed";
};
