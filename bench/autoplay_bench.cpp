// The first stage played by the built-in player from a fresh progress database, as a headless
// run without drawing plays it: the cost of the balance check and of soak runs per stage.
// The counter "game_s" is seconds of game time played per second of run time.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "autoplay/AutoPlayer.h"
#include "engine/core/Object.h"
#include "engine/runtime/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HostBridge.h"
#include "engine/services/UserDefault.h"
#include "app/GameApplication.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameLimit = 60 * 60 * 5;

fs::path freshDataFolder()
{
    const fs::path folder = fs::temp_directory_path() / ("stonewatch-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(fs::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", folder / "stonewatch.db");
    return folder;
}

void startHeadless(const fs::path& data)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
    engine::UserDefault::instance().clear();
    engine::UserDefault::instance().setFilePath((data / "preferences.xml").string());
    const std::string database = (data / "stonewatch.db").string();
    engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                       [database] { return engine::HostValue(database); });
    engine::Director& director = engine::Director::instance();
    engine::DirectorConfig config;
    config.headless = true;
    if (!director.isInitialized() && !director.init(config)) std::abort();
    director.setDrawingEnabled(false);
}

void BM_AutoplayedFirstStage(benchmark::State& state)
{
    engine::Director& director = engine::Director::instance();
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = freshDataFolder();
        startHeadless(data);
        GameApplication app(LaunchOptions{false, 7});
        app.applicationDidFinishLaunching();
        AutoPlayer player(1, [](const std::string&) {});
        state.ResumeTiming();

        for (int frame = 0; frame < kFrameLimit && !director.isEnding(); ++frame) {
            player.beforeFrame();
            app.step();
        }

        state.PauseTiming();
        if (player.results().empty()) state.SkipWithError("the player ended no stage");
        else gameSeconds += player.results().front().seconds;
        director.popToNothing();
        engine::AutoreleasePool::drain();
        fs::remove_all(data);
        state.ResumeTiming();
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayedFirstStage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
