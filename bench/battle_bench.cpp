// Frames of a busy battle on a 1280x720 screen, each from a fixed stage state (see
// BattleStage.h); the arguments are the stage and the seconds its waves walk in first.
// Stage 26 after 20 s holds about as many enemies (40) as the heaviest moment the built-in
// player reaches, stage 26; stage 60 after 40 s has its whole crowd alive at the wall. Drawn frames are finished before the next one starts, so a frame's time
// is what it really costs; run with LP_NUM_THREADS=0 it is the CPU cost of the frame on one
// thread. Beside them the floor: one opaque full-screen picture drawn and finished, the
// least a frame can cost on this machine, which budgets are ratios of.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "BattleStage.h"
#include "BenchSetup.h"
#include "engine/PictureFile.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr double kScreenPixels = 1280.0 * 720.0;

struct Drawing {
    double pixels = 0, drawCalls = 0, triangles = 0;

    void add(const engine::Director& director)
    {
        pixels += director.lastFrameStats().pixels;
        drawCalls += director.lastFrameStats().drawCalls;
        triangles += director.lastFrameStats().triangles;
    }
    void report(benchmark::State& state) const
    {
        const double frames = double(state.iterations());
        state.counters["screens"] = pixels / frames / kScreenPixels;
        state.counters["draw_calls"] = drawCalls / frames;
        state.counters["triangles"] = triangles / frames;
    }
};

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
    Drawing drawing;
    for (auto _ : state) {
        battle_stage::stepFrame();
        director.finishDrawing();
        drawing.add(director);
    }
    drawing.report(state);
    state.counters["enemies"] = battle_stage::enemiesAlive();
}

engine::Scene* opaquePicture()
{
    const auto path = std::filesystem::temp_directory_path() / "stonewatch-bench-floor.png";
    picture_file::write(path, 1280, 720, [](int x, int y) {
        return engine::Color4B{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), 255};
    });
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* picture = engine::Sprite::create(path.string());
    picture->setAnchorPoint({0, 0});
    picture->setBlendMode(engine::BlendMode::Opaque);
    scene->addChild(picture);
    return scene;
}

void BM_Floor(benchmark::State& state)
{
    bench_setup::startGame();
    engine::Director& director = engine::Director::instance();
    director.popToNothing();
    director.setDrawingEnabled(true);
    director.runWithScene(opaquePicture());
    // Filtered as it always was: sampled at its nearest texel it would cost about half, and
    // the unit of every frame budget would shrink under them.
    director.getRenderer().setNearestWhereTexelForPixel(false);
    director.stepFrame(battle_stage::kFrame);
    director.finishDrawing();
    Drawing drawing;
    for (auto _ : state) {
        director.stepFrame(battle_stage::kFrame);
        director.finishDrawing();
        drawing.add(director);
    }
    drawing.report(state);
    director.getRenderer().setNearestWhereTexelForPixel(true);
    director.popToNothing();
}

} // namespace

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_BattleFrameLogic)->Args({26, 20})->Args({60, 40})->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_BattleFrameDrawn)->Args({26, 20})->Args({60, 40})->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_MAIN();
