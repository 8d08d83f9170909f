// The first battle of a fresh start as a player meets it: the title screen, the tap that
// starts the battle, and its first 20 seconds of play (first shot, first kill, first spells),
// every frame drawn and finished, with the built-in player's fingers. Each repetition starts
// from empty caches and a fresh progress database. Counters: the slowest frame from the tap
// until the battle has run a second ("entry_worst_ms"), the slowest frame of play
// ("play_worst_ms") and the frames of either over 33 ms ("slow_frames"); and the same two
// slowest frames counting only the frame's own work, its update and batching
// ("entry_work_ms", "play_work_ms"), where loading hitches show whatever the driver's threads
// wait for on a loaded machine (the battle benchmarks hold the raster's share). Then the same
// two in CPU time of the game's thread over the whole frame ("entry_cpu_ms", "play_cpu_ms"):
// its work, uploads and the driver's share on that thread, which other programs' load hardly
// stretches, while a wait (for a picture still being decoded, say) does not count there. Of the
// entry, the frame of the tap itself, which builds the battle: "tap_work_ms", "tap_cpu_ms". The
// worst frames are taken over the repetition's runs, so run it with one iteration per repetition.
//
// BM_SceneChanges walks the screens a player moves between after that (title, skills, turrets,
// a battle, and back), a second on each, and reports the slowest frame of each change, from the
// frame that asks for the next screen to half a second after: "<from>_<to>_ms" drawn and
// finished, "<from>_<to>_work_ms" its own work, "<from>_<to>_cpu_ms" its thread's CPU time.
// Ahead of both, the floor (BenchSetup.h), as in every program that draws.
#include <algorithm>
#include <ctime>
#include <map>
#include <string>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "battle/GameScene.h"
#include "engine/core/Object.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "app/GameApplication.h"
#include "shell/SceneRouter.h"

namespace {

[[maybe_unused]] const auto* const kFloor = bench_setup::registerFloor();

constexpr int kPlayFrames = 20 * 60;
constexpr int kSettleFrames = 60;
constexpr double kSlowMs = 33;

double nowMs()
{
    return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// A fresh director (empty caches, no font open) drawing off-screen at 1280x720, the player's
// files in `data`: each repetition renders its texts as the first start of the game does.
void startHeadless(const bench_setup::DataFolder& data)
{
    bench_setup::useData(data);
    bench_setup::openHeadless();
    engine::Label::closeAllFonts();
    engine::Director::instance().setDrawingEnabled(true);
}

bool inBattle()
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<GameScene*>(scene->getChildren().front().get());
}

struct FrameTime {
    double whole = 0; // drawn and finished
    double work = 0;  // update and batching
    double cpu = 0;   // the game thread's CPU time, drawn and finished
};

void keepWorse(FrameTime& worst, FrameTime frame)
{
    worst.whole = std::max(worst.whole, frame.whole);
    worst.work = std::max(worst.work, frame.work);
    worst.cpu = std::max(worst.cpu, frame.cpu);
}

struct Worst {
    FrameTime entry, play, tap;
    double slowFrames = 0;

    void add(FrameTime& worst, FrameTime frame)
    {
        keepWorse(worst, frame);
        slowFrames += frame.whole > kSlowMs;
    }
};

// A fresh start without sound, its shuffles seeded; the built-in player plays one stage.
LaunchOptions freshStart(bool autoplay)
{
    LaunchOptions options;
    options.sound = false;
    options.seed = 7;
    options.autoplay = autoplay;
    options.stages = 1;
    return options;
}

// Ends the run as a quit does, its managers stopped (the preferences' last write waited for),
// so that the next repetition starts as a new process: a first battle with its hints again.
void endRun(GameApplication& app)
{
    app.applicationWillTerminate();
    engine::Director::instance().popToNothing();
    engine::AutoreleasePool::drain();
}

FrameTime timedStep(GameApplication& app)
{
    const double start = nowMs();
    const double startCpu = threadCpuMs();
    app.step();
    engine::Director::instance().finishDrawing();
    const engine::FrameStats& stats = engine::Director::instance().lastFrameStats();
    return {nowMs() - start, stats.updateMs + stats.batchMs, threadCpuMs() - startCpu};
}

void BM_FirstBattle(benchmark::State& state)
{
    Worst worst;
    for (auto _ : state) {
        const bench_setup::DataFolder data;
        startHeadless(data);
        GameApplication app(freshStart(true));
        app.applicationDidFinishLaunching();
        timedStep(app); // the title's first frame is start-up
        // The tap's frame builds the battle; the next one, the last of these, shows it.
        FrameTime tap, last;
        for (int frame = 0; !inBattle() && frame < 60 * 60; ++frame) {
            tap = last;
            last = timedStep(app);
            worst.add(worst.entry, last);
        }
        if (!inBattle()) state.SkipWithError("the player never reached the battle");
        keepWorse(worst.tap, tap);
        for (int frame = 0; frame < kPlayFrames && inBattle(); ++frame)
            worst.add(frame < kSettleFrames ? worst.entry : worst.play, timedStep(app));
        endRun(app);
    }
    const double runs = double(state.iterations());
    state.counters["entry_worst_ms"] = worst.entry.whole;
    state.counters["play_worst_ms"] = worst.play.whole;
    state.counters["entry_work_ms"] = worst.entry.work;
    state.counters["play_work_ms"] = worst.play.work;
    state.counters["entry_cpu_ms"] = worst.entry.cpu;
    state.counters["tap_work_ms"] = worst.tap.work;
    state.counters["tap_cpu_ms"] = worst.tap.cpu;
    state.counters["play_cpu_ms"] = worst.play.cpu;
    state.counters["slow_frames"] = worst.slowFrames / runs;
}
BENCHMARK(BM_FirstBattle)->Unit(benchmark::kMillisecond)->Iterations(1);

struct SceneChange {
    const char* name;
    SceneId to;
};

// The route of BM_SceneChanges, from the title; each step names the screen it leaves.
constexpr SceneChange kRoute[] = {
    {"title_skills", SceneId::Skills},   {"skills_turrets", SceneId::Turrets}, {"turrets_skills", SceneId::Skills},
    {"skills_battle", SceneId::Battle},  {"battle_skills", SceneId::Skills},   {"skills_title", SceneId::Title},
};
constexpr int kFramesOnAScreen = 60;
constexpr int kChangeFrames = 30;

// The frame in which the player asks for `to` (the new screen is built in it), and those after.
FrameTime worstChange(GameApplication& app, SceneId to)
{
    FrameTime worst;
    for (int frame = 0; frame < kChangeFrames; ++frame) {
        const double start = nowMs();
        const double startCpu = threadCpuMs();
        if (frame == 0) SceneRouter::go(to);
        const double asked = nowMs() - start;
        const double askedCpu = threadCpuMs() - startCpu;
        const FrameTime step = timedStep(app);
        keepWorse(worst, {step.whole + asked, step.work + asked, step.cpu + askedCpu});
    }
    return worst;
}

void BM_SceneChanges(benchmark::State& state)
{
    std::map<std::string, FrameTime> worst;
    for (auto _ : state) {
        const bench_setup::DataFolder data;
        startHeadless(data);
        GameApplication app(freshStart(false));
        app.applicationDidFinishLaunching();
        for (const SceneChange& change : kRoute) {
            for (int frame = 0; frame < kFramesOnAScreen; ++frame) timedStep(app);
            keepWorse(worst[change.name], worstChange(app, change.to));
        }
        endRun(app);
    }
    for (const auto& [name, frame] : worst) {
        state.counters[name + "_ms"] = frame.whole;
        state.counters[name + "_work_ms"] = frame.work;
        state.counters[name + "_cpu_ms"] = frame.cpu;
    }
}
BENCHMARK(BM_SceneChanges)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
