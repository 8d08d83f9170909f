// The progress database as the game starts on it: the input is SQL run on a copy of a good file
// of the current version (values and schema changed as it likes; statements that fail are
// skipped), then the game launches on it. A refused file must end in a start-up error of a
// damaged file or installation; an accepted one plays a stage with the built-in player, and
// what the game wrote must pass the start-up check again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sqlite3.h>

#include "FuzzFolder.h"
#include "db/DBManager.h"
#include "engine/core/Object.h"
#include "engine/runtime/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HostBridge.h"
#include "engine/services/UserDefault.h"
#include "app/GameApplication.h"
#include "shell/SaveState.h"
#include "shell/StartupError.h"
#include "support/FreshManagers.h"

namespace fs = std::filesystem;

namespace {

// Long enough for the built-in player to finish a first stage, won or lost.
constexpr int kMaxFrames = 60 * 60 * 5;

const fs::path& databasePath()
{
    static const fs::path path = FuzzFolder::path() / "stonewatch.db";
    return path;
}

// Once per process: the off-screen director, the resources, the host's database method, and a
// good file of the current version to start every input from.
const fs::path& goodDatabase()
{
    static const fs::path good = [] {
        engine::DirectorConfig config;
        config.width = 480;
        config.height = 320;
        config.headless = true;
        if (!engine::Director::instance().init(config)) std::abort();
        engine::Director::instance().setDrawingEnabled(false);
        engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
        engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                           [] { return engine::HostValue(databasePath().string()); });
        const fs::path path = FuzzFolder::path() / "good.db";
        fs::copy_file(fs::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", path);
        fs::copy_file(path, databasePath(), fs::copy_options::overwrite_existing);
        DBManager::initialize();
        fs::copy_file(databasePath(), path, fs::copy_options::overwrite_existing);
        return path;
    }();
    return good;
}

void runEachStatement(const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        const char* rest = sql.c_str();
        while (rest && *rest) {
            sqlite3_stmt* statement = nullptr;
            const char* next = nullptr;
            if (sqlite3_prepare_v2(db, rest, -1, &statement, &next) != SQLITE_OK) {
                // Skip to the next statement, if any.
                const char* semicolon = std::strchr(rest, ';');
                next = semicolon ? semicolon + 1 : nullptr;
            }
            while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            }
            sqlite3_finalize(statement);
            if (next == rest) break;
            rest = next;
        }
    }
    sqlite3_close(db);
}

// As a new process finds them.
void forgetManagers()
{
    engine::Director::instance().popToNothing();
    engine::AutoreleasePool::drain();
    forgetGameManagers();
    SaveState::reset();
    engine::UserDefault::instance().clear();
    engine::UserDefault::instance().setFilePath((FuzzFolder::path() / "preferences.xml").string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fs::copy_file(goodDatabase(), databasePath(), fs::copy_options::overwrite_existing);
    runEachStatement(std::string(reinterpret_cast<const char*>(data), size));
    forgetManagers();

    GameApplication app(LaunchOptions{false, 5, true, 1});
    try {
        app.applicationDidFinishLaunching();
    } catch (const StartupError& error) {
        if (error.exitCode() != ExitStatus::kDamagedProgress && error.exitCode() != ExitStatus::kBadInput) std::abort();
        forgetManagers();
        return 0;
    }
    for (int frame = 0; frame < kMaxFrames && app.step(); ++frame) {
    }
    forgetManagers();
    // What the game itself wrote is a file it takes again.
    DBManager::initialize();
    return 0;
}
