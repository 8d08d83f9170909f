// The reads the battle makes on every shot and the save after every stage, on a private
// copy of the packaged database (migrated to version 3) in a temporary folder.
// STONEWATCH_BENCH_DIR picks another folder (a real disk, where saves pay for fsync).
#include <optional>

#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "db/DBManager.h"
#include "engine/core/Object.h"

namespace {

// Each benchmark opens the same private copy afresh, as a launch does.
void openDatabase()
{
    static const bench_setup::DataFolder data;
    bench_setup::useData(data);
    DBManager::initialize();
}

void BM_FetchEquippedTurretItem(benchmark::State& state)
{
    openDatabase();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DBManager::fetchEquippedTurretItem());
        engine::AutoreleasePool::drain();  // as the end of the frame does
    }
}
BENCHMARK(BM_FetchEquippedTurretItem);

void BM_FetchSkillById(benchmark::State& state)
{
    openDatabase();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DBManager::fetchSkillById(SkillWall));
        engine::AutoreleasePool::drain();
    }
}
BENCHMARK(BM_FetchSkillById);

void BM_SaveStatus(benchmark::State& state)
{
    openDatabase();
    std::optional<DBStatus> status = DBManager::fetchStatus();
    for (auto _ : state) {
        status->setCoins(status->getCoins() + 1);
        DBManager::saveStatus(*status);
    }
}
BENCHMARK(BM_SaveStatus);

} // namespace

BENCHMARK_MAIN();
