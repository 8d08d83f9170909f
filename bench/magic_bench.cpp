// One tick of a button's refill sweep: the next arc point or settled quarter, and the
// fan of the polygon it hands to the picture fill. Runs once per frame per
// sweeping button, so three of them share a 16.7 ms frame with everything else.
#include <cmath>
#include <numbers>
#include <random>

#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Director.h"
#include "magic/MagicEnergySprite.h"
#include "utils/Triangulator.h"

namespace {

void startHeadless()
{
    if (engine::Director::instance().isInitialized()) return;
    bench_setup::usePackagedResources();
    bench_setup::openHeadless(480, 320);
}

// The argument is the time delay in seconds: 3 s turns 4 degrees per tick (96 ticks per
// sweep), 27 s under half a degree (800 arc points, the polygon the sweep ends with).
void BM_SweepTick(benchmark::State& state)
{
    startHeadless();
    engine::Ref<MagicEnergySprite> sprite = MagicEnergySprite::create("magic_energy.png", {50, 50}, float(state.range(0)));
    engine::AutoreleasePool::drain();
    for (auto _ : state) {
        if (!sprite->getInProgress()) sprite->start();
        sprite->increase();
    }
}
BENCHMARK(BM_SweepTick)->Arg(3)->Arg(27)->Unit(benchmark::kMicrosecond);

// Corners at seeded random distances round a centre: split and merge corners all round, the
// work a sweep partition does for a large concave polygon. The argument is the corners; the
// counter "per_point" shows the growth (flat for n log n, n-fold for quadratic).
void BM_Triangulate(benchmark::State& state)
{
    const int corners = int(state.range(0));
    std::mt19937 random(5);
    Vector2dList polygon;
    for (int k = 0; k < corners; ++k) {
        const float angle = 2 * std::numbers::pi_v<float> * float(k) / float(corners);
        const float radius = 60 + float(random() % 4000) / 100;
        polygon.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    for (auto _ : state) benchmark::DoNotOptimize(Triangulator::triangulate(polygon));
    state.counters["per_point"] = benchmark::Counter(double(corners), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_Triangulate)->RangeMultiplier(8)->Range(64, 32768)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
