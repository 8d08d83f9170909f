// The first stage played by the built-in player from a fresh progress database, as a headless
// run without drawing plays it: the cost of the balance check and of soak runs per stage.
// The counter "game_s" is seconds of game time played per second of run time.
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/Object.h"
#include "engine/runtime/Director.h"
#include "app/GameApplication.h"

namespace {

constexpr int kFrameLimit = 60 * 60 * 5;

void BM_AutoplayedFirstStage(benchmark::State& state)
{
    engine::Director& director = engine::Director::instance();
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<bench_setup::DataFolder> data(std::in_place);
        bench_setup::useData(*data);
        // One director for every stage, as a soak run of many stages has.
        if (!director.isInitialized()) bench_setup::openHeadless();
        director.setDrawingEnabled(false);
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
        data.reset();
        state.ResumeTiming();
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayedFirstStage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
