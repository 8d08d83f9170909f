#pragma once

#include <functional>
#include <string>

#include "LinkOpener.h"

/// The host methods the desktop offers the game: the database file, a local leaderboard (the
/// records panel) and, unless links are off, each outbound link that has an address. Adverts
/// are not offered, so the game sees no banner; a link that is not offered has no button.
class HostMethods {
public:
    /// Where each link leads; an empty address offers no link.
    struct Links {
        std::string rateIt, moreGames, facebook, twitter;
    };
    using Opener = std::function<bool(const std::string& url)>;

    static void registerAll(const std::string& databasePath, const Links* links, const Opener& opener = LinkOpener::open);
};
