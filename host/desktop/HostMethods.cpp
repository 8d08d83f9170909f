/*
 * Registers callbacks with the engine's HostBridge under a class name, a method name and a
 * JNI-style signature, where ()V returns nothing and ()Z a boolean. The database path and the
 * leaderboard are registered on every call, the links only when given.
 */
#include "HostMethods.h"

#include "engine/services/HostBridge.h"
#include "menus/RecordsPanel.h"

namespace {

void registerLink(const char* name, const HostMethods::Opener& opener, const std::string& url)
{
    if (url.empty()) return;
    // The opener and the address are captured by value because the callback outlives this call.
    // The opener's result is dropped, so the game does not learn whether a link opened.
    engine::HostBridge::registerMethod("com/vantorel/utils/URLUtility", name, "()V", [opener, url]() {
        opener(url);
        return engine::HostValue();
    });
}

// The leaderboard is the player's own records: the game keeps them in the progress database
// at every stage's end, so a submitted score has nothing more to send.
void registerLocalLeaderboard()
{
    const char* const scores = "com/vantorel/utils/ScoreUtility";
    engine::HostBridge::registerMethod(scores, "isLeaderboardAvailable", "()Z", [] { return engine::HostValue(true); });
    engine::HostBridge::registerMethod(scores, "showLeaderboard", "()V", [] {
        RecordsPanel::open();
        return engine::HostValue();
    });
    engine::HostBridge::registerMethod(scores, "submitScore", "()V", [] { return engine::HostValue(); });
}

} // namespace

void HostMethods::registerAll(const std::string& databasePath, const Links* links, const Opener& opener)
{
    engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                       [databasePath]() { return engine::HostValue(databasePath); });
    registerLocalLeaderboard();
    // Null turns off all links; an empty address inside `links` drops just that one.
    if (!links) return;
    registerLink("rateIt", opener, links->rateIt);
    registerLink("moreGames", opener, links->moreGames);
    registerLink("facebook", opener, links->facebook);
    registerLink("twitter", opener, links->twitter);
}
