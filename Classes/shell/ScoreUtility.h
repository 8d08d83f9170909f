#pragma once

/// The host's leaderboard.
class ScoreUtility {
public:
    /// The host then fetches the score through the native getScore.
    static void submitScore();
    static void showLeaderboard();
    /// False when the host offers no leaderboard.
    static bool isLeaderboardAvailable();
};
