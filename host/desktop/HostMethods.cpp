#include "HostMethods.h"

#include "engine/services/HostBridge.h"

namespace {

void registerLink(const char* name, const HostMethods::Opener& opener, const std::string& url)
{
    if (url.empty()) return;
    engine::HostBridge::registerMethod("com/vantorel/utils/URLUtility", name, "()V", [opener, url]() {
        opener(url);
        return engine::HostValue();
    });
}

} // namespace

void HostMethods::registerAll(const std::string& databasePath, const Links* links, const Opener& opener)
{
    engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                       [databasePath]() { return engine::HostValue(databasePath); });
    if (!links) return;
    registerLink("rateIt", opener, links->rateIt);
    registerLink("moreGames", opener, links->moreGames);
    registerLink("facebook", opener, links->facebook);
    registerLink("twitter", opener, links->twitter);
}
