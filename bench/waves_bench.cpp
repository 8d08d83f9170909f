// Starting a stage: the battle scene with its wall, turret and spell row, and every enemy of
// its waves built in advance. Late stages build hundreds of enemies at once, in one frame.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "battle/GameScene.h"
#include "battle/LevelLoader.h"
#include "db/DBManager.h"
#include "engine/core/Object.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HostBridge.h"
#include "menus/MenuManager.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"

namespace fs = std::filesystem;

namespace {

class BenchGame {
public:
    BenchGame()
    {
        std::string pattern = (fs::temp_directory_path() / "stonewatch-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_folder = pattern;
        const fs::path db = m_folder / "progress.db";
        fs::copy_file(fs::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", db);
        engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
        engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                           [db] { return engine::HostValue(db.string()); });
        engine::DirectorConfig config;
        config.width = 1280;
        config.height = 720;
        config.headless = true;
        if (!engine::Director::instance().init(config)) std::abort();
        SettingsManager::initialize();
        GlobalUtility::initialize();
        SoundManager::initialize();
        ResourceContainer::initialize();
        DBManager::initialize();
        MenuManager::initialize();
        LevelLoader::initialize();
    }
    ~BenchGame()
    {
        engine::Director::instance().popToNothing();
        engine::AutoreleasePool::drain();
        fs::remove_all(m_folder);
    }

private:
    fs::path m_folder;
};

void storeStage(int stage)
{
    std::optional<DBStatus> status = DBManager::fetchStatus();
    status->setLevel(stage);
    DBManager::saveStatus(*status);
}

// Argument: the stage.
void BM_StageStart(benchmark::State& state)
{
    static BenchGame game;
    storeStage(int(state.range(0)));
    for (auto _ : state) {
        engine::Director::instance().runWithScene(GameScene::scene());
        engine::Director::instance().popToNothing();
        engine::AutoreleasePool::drain();
    }
    state.counters["enemies"] = LevelLoader::totalEnemies();
}
BENCHMARK(BM_StageStart)->Arg(1)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
