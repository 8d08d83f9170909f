#pragma once

// The game's functions the host calls, under their exported names.
extern "C" {
/// The stage the player has reached, for the leaderboard; 0 when the progress cannot be read.
int Java_com_vantorel_utils_ScoreUtility_getScore();
/// The link texts; the pointer stays valid until the next call of the same function.
const char* Java_com_zentharo_utils_URLUtility_getFacebookUrl();
const char* Java_com_zentharo_utils_URLUtility_getTwitterUrl();
}
