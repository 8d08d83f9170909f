#pragma once

/// Outbound links the host opens.
class URLUtility {
public:
    static void rateIt();
    static void moreGames();
    static void facebook();
    static void twitter();
    /// Whether the host opens the link named `link` ("rateIt", "moreGames", "facebook",
    /// "twitter"); a link it does not offer gets no button.
    static bool isAvailable(const char* link);
};
