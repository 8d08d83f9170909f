// The reads the battle makes on every shot and the save after every stage, on a private
// copy of the packaged database (migrated to version 3) in a temporary folder.
// STONEWATCH_BENCH_DIR picks another folder (a real disk, where saves pay for fsync).
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "db/DBManager.h"
#include "engine/core/Object.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HostBridge.h"

namespace fs = std::filesystem;

namespace {

class BenchDatabase {
public:
    BenchDatabase()
    {
        const char* base = std::getenv("STONEWATCH_BENCH_DIR");
        std::string pattern =
            ((base ? fs::path(base) : fs::temp_directory_path()) / "stonewatch-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_folder = pattern;
        const fs::path db = m_folder / "progress.db";
        fs::copy_file(fs::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", db);
        engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
        engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile",
                                           "()Ljava/lang/String;",
                                           [db] { return engine::HostValue(db.string()); });
        DBManager::initialize();
    }
    ~BenchDatabase() { fs::remove_all(m_folder); }

private:
    fs::path m_folder;
};

BenchDatabase& database()
{
    static BenchDatabase instance;
    return instance;
}

void BM_FetchEquippedTurretItem(benchmark::State& state)
{
    database();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DBManager::fetchEquippedTurretItem());
        engine::AutoreleasePool::drain();  // as the end of the frame does
    }
}
BENCHMARK(BM_FetchEquippedTurretItem);

void BM_FetchSkillById(benchmark::State& state)
{
    database();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DBManager::fetchSkillById(SkillWall));
        engine::AutoreleasePool::drain();
    }
}
BENCHMARK(BM_FetchSkillById);

void BM_SaveStatus(benchmark::State& state)
{
    database();
    std::optional<DBStatus> status = DBManager::fetchStatus();
    for (auto _ : state) {
        status->setCoins(status->getCoins() + 1);
        DBManager::saveStatus(*status);
    }
}
BENCHMARK(BM_SaveStatus);

} // namespace

BENCHMARK_MAIN();
