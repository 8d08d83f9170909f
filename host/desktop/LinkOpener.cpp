#include "LinkOpener.h"

#include <SDL.h>

namespace {

// Only web links: anything else could start a local program or pass an option to the opener.
bool isWebLink(const std::string& url)
{
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

} // namespace

bool LinkOpener::open(const std::string& url)
{
    return isWebLink(url) && SDL_OpenURL(url.c_str()) == 0;
}
