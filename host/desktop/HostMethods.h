#pragma once

#include <functional>
#include <string>

#include "LinkOpener.h"

/// The host methods the desktop offers the game: the database file and, unless links are
/// off, the four outbound links. Adverts and the leaderboard are not offered, so the game
/// sees no banner and shows no leaderboard button.
class HostMethods {
public:
    /// Where each link leads, asked when the link is opened.
    struct Links {
        std::function<std::string()> rateIt, moreGames, facebook, twitter;
    };

    static void registerAll(const std::string& databasePath, const Links* links, const LinkOpener& opener = LinkOpener());
};
