// One tick of a button's refill sweep: the next arc point or settled quarter, and the
// triangulation of the polygon it hands to the picture fill. Runs once per frame per
// sweeping button, so three of them share a 16.7 ms frame with everything else.
#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Director.h"
#include "magic/MagicEnergySprite.h"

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

} // namespace

BENCHMARK_MAIN();
