#include "app/HostNatives.h"

#include <string>

#include "db/DBManager.h"
#include "shell/LocalizedString.h"

namespace {

/// Keeps the text alive for the host until the next call of the same native.
const char* keep(std::string& slot, const std::string& text)
{
    slot = text;
    return slot.c_str();
}

} // namespace

extern "C" int Java_com_vantorel_utils_ScoreUtility_getScore()
{
    const std::optional<DBStatus> status = DBManager::fetchStatus();
    return status ? status->getLevel() : 0;
}

extern "C" const char* Java_com_zentharo_utils_URLUtility_getFacebookUrl()
{
    static std::string url;
    return keep(url, localizedString("link.facebook"));
}

extern "C" const char* Java_com_zentharo_utils_URLUtility_getTwitterUrl()
{
    static std::string url;
    return keep(url, localizedString("link.twitter"));
}
