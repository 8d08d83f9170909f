/*
 * Opens outbound links by passing each one's name to a no-argument, void method of one host class;
 * isAvailable looks up that same class and signature, so the two agree.
 */
#include "shell/URLUtility.h"

#include "engine/services/HostBridge.h"

namespace {

const char* const kLinkClass = "com/vantorel/utils/URLUtility";

void openLink(const char* name)
{
    engine::HostBridge::call(kLinkClass, name, "()V");
}

} // namespace

void URLUtility::rateIt()
{
    openLink("rateIt");
}

void URLUtility::moreGames()
{
    openLink("moreGames");
}

void URLUtility::facebook()
{
    openLink("facebook");
}

void URLUtility::twitter()
{
    openLink("twitter");
}

bool URLUtility::isAvailable(const char* link)
{
    return engine::HostBridge::hasMethod(kLinkClass, link, "()V");
}
