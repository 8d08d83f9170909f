#pragma once

/// Which built-in player plays (--player): one that aims at once and exactly, or one with a
/// person's reaction time, aim spread and hesitation, which the balance is tuned for.
enum class PlayerKind { Perfect, Human };
