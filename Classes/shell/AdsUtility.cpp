/*
 * Passes advert requests to the host's Java class. A full-screen advert must be prepared before it
 * can be shown, and each preparation allows one attempt.
 */
#include "shell/AdsUtility.h"

#include <variant>

#include "engine/services/HostBridge.h"

bool AdsUtility::mIsShowAds = false;
std::time_t AdsUtility::mNextTime = 0;

namespace {

const char* const kAdsClass = "com/vantorel/utils/AdsUtility";

void callVoid(const char* name)
{
    engine::HostBridge::call(kAdsClass, name, "()V");
}

} // namespace

void AdsUtility::initInterstitials()
{
    if (mIsShowAds || std::time(nullptr) < mNextTime) return;
    callVoid("initInterstitials");
    mIsShowAds = true;
}

void AdsUtility::showInterstitials()
{
    if (!mIsShowAds) return;
    mIsShowAds = false;
    auto shown = engine::HostBridge::call(kAdsClass, "showInterstitials", "()Z");
    // Only a reported showing starts the wait. Shown at second 100, the next may be prepared from
    // 101.
    if (shown && std::holds_alternative<bool>(*shown) && std::get<bool>(*shown)) mNextTime = std::time(nullptr) + 1;
}

void AdsUtility::showBanner()
{
    callVoid("showBanner");
}

void AdsUtility::hideBanner()
{
    callVoid("hideBanner");
}
