// A frame of 500 turning sprites at 1280x720, drawn headless: the time per frame split into
// scene update (input, timers, actions), batch building (walking the scene, making
// vertices) and raster (SDL drawing the batches and presenting), and the draw calls made.
// Raster includes waiting for an OpenGL renderer to finish the frame.
// The argument is how many pictures the sprites take turns with: 1 batches into one call,
// 2 alternating pictures break every batch. "screens" is the pixels filled per frame over a
// screen's; reporting it also runs the program on one driver thread (tools/run-benchmarks),
// where the raster's share is what one core pays rather than what the machine's load lets
// the driver's threads do. The floor beside it (BenchSetup.h) is its budget's unit there.
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "engine/PictureFile.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSprites = 500;
constexpr float kFrame = 1.0f / 60;

double nowMs()
{
    return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

// An OpenGL renderer may still be drawing when the frame returns; reading a pixel waits for
// it, so that the frame's raster is counted in the frame.
double waitForRaster()
{
    const double start = nowMs();
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(engine::Director::instance().getRenderer().native(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    return nowMs() - start;
}

std::vector<std::string> pictures(int count)
{
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        const auto path = std::filesystem::temp_directory_path() / ("stonewatch-bench-" + std::to_string(i) + ".png");
        picture_file::write(path, 48, 48, [i](int x, int y) {
            return engine::Color4B{std::uint8_t(x * 5), std::uint8_t(y * 5), std::uint8_t(120 * i), 255};
        });
        paths.push_back(path.string());
    }
    return paths;
}

// Sprites spread over the screen, each turning at its own speed.
engine::Scene* turningSprites(const std::vector<std::string>& files)
{
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::create(files[std::size_t(i) % files.size()]);
        sprite->setPosition(float(40 + (i * 97) % 1200), float(40 + (i * 61) % 640));
        sprite->setRotation(float(i));
        scene->addChild(sprite);
    }
    scene->schedule("turn", [scene](float dt) {
        int i = 0;
        for (const auto& child : scene->getChildren()) child->setRotation(child->getRotation() + dt * float(30 + i++ % 90));
    });
    return scene;
}

void RotatedSprites(benchmark::State& state)
{
    engine::Director& director = engine::Director::instance();
    if (!director.isInitialized()) bench_setup::openHeadless();
    director.setDrawingEnabled(true);
    director.runWithScene(turningSprites(pictures(int(state.range(0)))));
    director.stepFrame(kFrame); // textures reach video memory on the first frame

    double update = 0, batch = 0, raster = 0, pixels = 0, drawCalls = 0;
    for (auto _ : state) {
        director.stepFrame(kFrame);
        const engine::FrameStats& stats = director.lastFrameStats();
        update += stats.updateMs;
        batch += stats.batchMs;
        raster += stats.rasterMs + waitForRaster();
        drawCalls += stats.drawCalls;
        pixels += stats.pixels;
    }
    const double frames = double(state.iterations());
    state.counters["update_ms"] = update / frames;
    state.counters["batch_ms"] = batch / frames;
    state.counters["raster_ms"] = raster / frames;
    bench_setup::reportDrawing(state, pixels, drawCalls);
    director.popToNothing();
    engine::AutoreleasePool::drain();
}

} // namespace

[[maybe_unused]] const auto* const kFloor = bench_setup::registerFloor();
BENCHMARK(RotatedSprites)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
