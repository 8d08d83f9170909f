// Frames of a busy battle on a 1280x720 screen, each from a fixed stage state (see
// BattleStage.h); the arguments are the stage and the seconds its waves walk in first.
// Stage 26 after 20 s holds about as many enemies (40) as the heaviest moment the built-in
// player reaches, stage 26; stage 60 after 40 s has its whole crowd alive at the wall. Drawn
// frames are finished before the next one starts, so a frame's time is what it really costs;
// run with LP_NUM_THREADS=0 it is the CPU cost of the frame on one thread. Beside them the
// floor (BenchSetup.h), which their budgets are ratios of.
#include <benchmark/benchmark.h>

#include "BattleStage.h"
#include "BenchSetup.h"
#include "engine/runtime/Director.h"

namespace {

void BM_BattleFrameLogic(benchmark::State& state)
{
    battle_stage::startStage(int(state.range(0)), float(state.range(1)));
    for (auto _ : state) battle_stage::stepFrame();
    state.counters["enemies"] = battle_stage::enemiesAlive();
}

void BM_BattleFrameDrawn(benchmark::State& state)
{
    battle_stage::startStage(int(state.range(0)), float(state.range(1)));
    engine::Director& director = engine::Director::instance();
    director.setDrawingEnabled(true);
    battle_stage::stepFrame(); // pictures reach video memory on the first drawn frame
    director.finishDrawing();
    double pixels = 0, drawCalls = 0, triangles = 0;
    for (auto _ : state) {
        battle_stage::stepFrame();
        director.finishDrawing();
        pixels += director.lastFrameStats().pixels;
        drawCalls += director.lastFrameStats().drawCalls;
        triangles += director.lastFrameStats().triangles;
    }
    bench_setup::reportDrawing(state, pixels, drawCalls);
    // llvmpipe sets up every triangle on the calling thread: fewer pixels may cost more of them.
    state.counters["triangles"] = triangles / double(state.iterations());
    state.counters["enemies"] = battle_stage::enemiesAlive();
}

} // namespace

[[maybe_unused]] const auto* const kFloor = bench_setup::registerFloor();
BENCHMARK(BM_BattleFrameLogic)->Args({26, 20})->Args({60, 40})->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_BattleFrameDrawn)->Args({26, 20})->Args({60, 40})->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_MAIN();
