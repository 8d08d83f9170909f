#include "BenchSetup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/LevelLoader.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HostBridge.h"
#include "engine/services/UserDefault.h"
#include "menus/MenuManager.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"

namespace fs = std::filesystem;

namespace bench_setup {

DataFolder::DataFolder()
{
    const char* base = std::getenv("STONEWATCH_BENCH_DIR");
    std::string pattern = ((base ? fs::path(base) : fs::temp_directory_path()) / "stonewatch-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("benchmark data folder");
        std::abort();
    }
    m_path = pattern;
    fs::copy_file(fs::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", database());
}

DataFolder::~DataFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

void usePackagedResources()
{
    // The game speaks the machine's language; English everywhere keeps the texts drawn, and
    // so the frames measured, the same on every machine.
    ::setenv("LANG", "C.UTF-8", 1);
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(variable);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
}

void useData(const DataFolder& data)
{
    usePackagedResources();
    engine::UserDefault::instance().clear();
    engine::UserDefault::instance().setFilePath((data.path() / "preferences.xml").string());
    const std::string database = data.database().string();
    engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                       [database] { return engine::HostValue(database); });
}

void openHeadless(int width, int height)
{
    engine::DirectorConfig config;
    config.width = width;
    config.height = height;
    config.headless = true;
    engine::Director& director = engine::Director::instance();
    if (director.init(config)) return;
    std::fprintf(stderr, "benchmark: no off-screen renderer: %s\n", director.lastError().c_str());
    std::abort();
}

void startGame()
{
    static DataFolder data;
    if (engine::Director::instance().isInitialized()) return;
    useData(data);
    openHeadless();
    DBManager::initialize();
    SettingsManager::initialize();
    GlobalUtility::initialize();
    SoundManager::initialize();
    ResourceContainer::initialize();
    MenuManager::initialize();
    LevelLoader::initialize();
    // Only a player's first battle teaches with hints: without this, the first stage a
    // program starts would differ from every later one.
    SettingsManager::setPrefsById(PrefFirstPlay, false);
}

} // namespace bench_setup
