// The first battle of a fresh start as a player meets it: the title screen, the tap that
// starts the battle, and its first 20 seconds of play (first shot, first kill, first spells),
// every frame drawn and finished, with the built-in player's fingers. Each repetition starts
// from empty caches and a fresh progress database. Counters: the slowest frame from the tap
// until the battle has run a second ("entry_worst_ms"), the slowest frame of play
// ("play_worst_ms") and the frames of either over 33 ms ("slow_frames"); and the same two
// slowest frames counting only the frame's own work, its update and batching
// ("entry_work_ms", "play_work_ms"), where loading hitches show whatever the driver's threads
// wait for on a loaded machine (the battle benchmarks hold the raster's share). The worst frames
// are taken over the repetition's runs, so run it with one iteration per repetition.
#include <algorithm>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "battle/GameScene.h"
#include "engine/core/Object.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "app/GameApplication.h"

namespace {

constexpr int kPlayFrames = 20 * 60;
constexpr int kSettleFrames = 60;
constexpr double kSlowMs = 33;

double nowMs()
{
    return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

bool inBattle()
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<GameScene*>(scene->getChildren().front().get());
}

struct FrameTime {
    double whole = 0; // drawn and finished
    double work = 0;  // update and batching
};

struct Worst {
    FrameTime entry, play;
    double slowFrames = 0;

    void add(FrameTime& worst, FrameTime frame)
    {
        worst.whole = std::max(worst.whole, frame.whole);
        worst.work = std::max(worst.work, frame.work);
        slowFrames += frame.whole > kSlowMs;
    }
};

FrameTime timedStep(GameApplication& app)
{
    const double start = nowMs();
    app.step();
    engine::Director::instance().finishDrawing();
    const engine::FrameStats& stats = engine::Director::instance().lastFrameStats();
    return {nowMs() - start, stats.updateMs + stats.batchMs};
}

void BM_FirstBattle(benchmark::State& state)
{
    Worst worst;
    for (auto _ : state) {
        const bench_setup::DataFolder data;
        bench_setup::useData(data);
        bench_setup::openHeadless();
        engine::Director::instance().setDrawingEnabled(true);
        LaunchOptions options;
        options.sound = false;
        options.seed = 7;
        options.autoplay = true;
        options.stages = 1;
        GameApplication app(options);
        app.applicationDidFinishLaunching();
        timedStep(app); // the title's first frame is start-up
        for (int frame = 0; !inBattle() && frame < 60 * 60; ++frame) worst.add(worst.entry, timedStep(app));
        if (!inBattle()) state.SkipWithError("the player never reached the battle");
        for (int frame = 0; frame < kPlayFrames && inBattle(); ++frame)
            worst.add(frame < kSettleFrames ? worst.entry : worst.play, timedStep(app));
        engine::Director::instance().popToNothing();
        engine::AutoreleasePool::drain();
    }
    const double runs = double(state.iterations());
    state.counters["entry_worst_ms"] = worst.entry.whole;
    state.counters["play_worst_ms"] = worst.play.whole;
    state.counters["entry_work_ms"] = worst.entry.work;
    state.counters["play_work_ms"] = worst.play.work;
    state.counters["slow_frames"] = worst.slowFrames / runs;
}
BENCHMARK(BM_FirstBattle)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
