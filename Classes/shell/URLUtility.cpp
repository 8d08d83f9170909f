#include "shell/URLUtility.h"

#include "engine/services/HostBridge.h"

namespace {

void openLink(const char* name)
{
    engine::HostBridge::call("com/vantorel/utils/URLUtility", name, "()V");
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
