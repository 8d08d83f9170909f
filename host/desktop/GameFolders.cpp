#include "GameFolders.h"

#include <system_error>

#include "DataFolder.h"
#include "HostMethods.h"
#include "db/DBManager.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace {

// Where the link buttons lead: build settings, empty (no button) unless the build gives one.
const HostMethods::Links kLinks{STONEWATCH_RATE_URL, STONEWATCH_MORE_GAMES_URL, STONEWATCH_FACEBOOK_URL,
                                STONEWATCH_TWITTER_URL};

} // namespace

bool GameFolders::holdsTheGame(const std::filesystem::path& resources)
{
    std::error_code error;
    return std::filesystem::is_regular_file(resources / kPackagedDatabase, error);
}

std::string GameFolders::prepare(const std::filesystem::path& resources, const std::filesystem::path& data, bool links)
{
    const DataFolder folder(data);
    if (std::string problem = folder.prepare(); !problem.empty()) return problem;
    folder.removeLeftovers();
    // The check of the packaged copy runs the migrations, read from the resources.
    engine::FileUtils::setResourceRoot(resources.string());
    const auto check = [](const std::filesystem::path& copy) { return DBManager::checkPackagedCopy(copy.string()); };
    if (std::string problem = folder.installDatabase(resources / kPackagedDatabase, check); !problem.empty())
        return problem;
    engine::UserDefault::instance().setFilePath(folder.preferencesPath().string());
    HostMethods::registerAll(folder.databasePath().string(), links ? &kLinks : nullptr);
    return "";
}
