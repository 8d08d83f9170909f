// One frame of a busy battle on a 1280 by 720 screen: a late stage's waves walking in and
// firing, the turret firing at a held finger, the hit test of every bullet against every
// enemy, the hit bars and flashes. Logic alone (what a headless run pays) and logic with
// drawing (what a player's frame pays, against the 16.7 ms of 60 fps). Neither side can win:
// the wall is mended every frame and the turret does no damage, so the stage stays busy; each
// run measures the same ten seconds of it.
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "battle/EnemyContainer.h"
#include "battle/GameScene.h"
#include "battle/LevelLoader.h"
#include "battle/TurretBulletContainer.h"
#include "battle/Wall.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HostBridge.h"
#include "engine/services/UserDefault.h"
#include "menus/MenuManager.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void storeProgress()
{
    DBStatus* status = DBManager::fetchStatus();
    status->setLevel(20);
    DBManager::saveStatus(status);
    DBSkill* damage = DBManager::fetchSkillById(SkillTurretDamage);
    damage->setValue(0);
    DBManager::saveSkill(damage);
}

// Everything the launch sets up, on a private copy of the packaged database.
GameScene* battle()
{
    return static_cast<GameScene*>(engine::Director::instance().getRunningScene()->getChildren().front().get());
}

void mendWall()
{
    Wall* wall = battle()->getWall();
    wall->setEnergyLeft(wall->getEnergy());
}

void startBusyBattle()
{
    static bool started = false;
    if (started) return;
    started = true;
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
    const auto folder = std::filesystem::temp_directory_path() / "stonewatch-bench-battle";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto database = folder / "stonewatch.db";
    std::filesystem::copy_file(std::filesystem::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", database);
    engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                       [database] { return engine::HostValue(database.string()); });
    engine::UserDefault::instance().setFilePath((folder / "preferences.xml").string());

    engine::Director& director = engine::Director::instance();
    engine::DirectorConfig config;
    config.width = 1280;
    config.height = 720;
    config.headless = true;
    if (!director.init(config)) std::abort();
    SettingsManager::initialize();
    GlobalUtility::initialize();
    SoundManager::initialize();
    ResourceContainer::initialize();
    DBManager::initialize();
    storeProgress();
    MenuManager::initialize();
    LevelLoader::initialize();

    director.runWithScene(GameScene::scene());
    director.stepFrame(kFrame);
    director.getTouchDispatcher().dispatch(engine::TouchPhase::Began, 0, {1000, 400});
    for (int frame = 0; frame < 30 * 60; ++frame) { // the waves walk in
        director.stepFrame(kFrame);
        mendWall();
    }
}

void battleFrames(benchmark::State& state, bool drawing)
{
    startBusyBattle();
    engine::Director& director = engine::Director::instance();
    director.setDrawingEnabled(drawing);
    engine::FrameStats total;
    for (auto _ : state) {
        director.stepFrame(kFrame);
        mendWall();
        const engine::FrameStats& frame = director.lastFrameStats();
        total.updateMs += frame.updateMs;
        total.batchMs += frame.batchMs;
        total.rasterMs += frame.rasterMs;
        total.drawCalls += frame.drawCalls;
    }
    const double frames = double(state.iterations());
    state.counters["update_ms"] = total.updateMs / frames;
    if (drawing) {
        state.counters["batch_ms"] = total.batchMs / frames;
        state.counters["raster_ms"] = total.rasterMs / frames;
        state.counters["draw_calls"] = total.drawCalls / frames;
    }
    state.counters["enemies"] = double(EnemyContainer::all().size());
    state.counters["bullets"] = double(TurretBulletContainer::all().size());
}

void BM_BattleFrameLogic(benchmark::State& state) { battleFrames(state, false); }
void BM_BattleFrameDrawn(benchmark::State& state) { battleFrames(state, true); }

} // namespace

BENCHMARK(BM_BattleFrameLogic)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_BattleFrameDrawn)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_MAIN();
