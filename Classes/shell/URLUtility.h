#pragma once

/// Outbound links the host opens.
class URLUtility {
public:
    static void rateIt();
    static void moreGames();
    static void facebook();
    static void twitter();
};
