// Starting a stage: the battle scene with its wall, turret and spell row, and every enemy of
// its waves built in advance. Late stages build hundreds of enemies at once, in one frame.
#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "battle/GameScene.h"
#include "battle/LevelLoader.h"
#include "db/DBManager.h"
#include "engine/core/Object.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

void storeStage(int stage)
{
    std::optional<DBStatus> status = DBManager::fetchStatus();
    status->setLevel(stage);
    DBManager::saveStatus(*status);
}

// Argument: the stage.
void BM_StageStart(benchmark::State& state)
{
    bench_setup::startGame();
    storeStage(int(state.range(0)));
    auto startAndLeave = [] {
        engine::Director::instance().runWithScene(GameScene::scene());
        engine::Director::instance().popToNothing();
        engine::AutoreleasePool::drain();
    };
    startAndLeave(); // the program's first start also loads the battle's pictures, as the title does
    for (auto _ : state) startAndLeave();
    state.counters["enemies"] = LevelLoader::totalEnemies();
}
BENCHMARK(BM_StageStart)->Arg(1)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
