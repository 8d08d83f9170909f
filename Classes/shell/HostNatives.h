#pragma once

// The game's functions the host calls, under their exported names.
extern "C" {
/// The link texts; the pointer stays valid until the next call of the same function.
const char* Java_com_zentharo_utils_URLUtility_getFacebookUrl();
const char* Java_com_zentharo_utils_URLUtility_getTwitterUrl();
}
