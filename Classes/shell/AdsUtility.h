#pragma once

#include <ctime>

/// The host's adverts: a full-screen advert prepared at a stage start and shown at its end,
/// and the banner of the upgrade scenes.
class AdsUtility {
public:
    /// Prepares an advert unless one is prepared or the last was shown under 1 s ago.
    static void initInterstitials();
    /// Shows the prepared advert, if any.
    static void showInterstitials();
    static void showBanner();
    static void hideBanner();

    static bool mIsShowAds;       // an advert is prepared
    static std::time_t mNextTime; // seconds since the epoch before which none is prepared
};
