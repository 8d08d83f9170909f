// Start-up costs of the shell on the packaged files: the strings file parsed by the first
// lookup, the map search of every later one, and the audio device opened with every sound
// decoded (what the desktop pays before the title screen shows).
#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "engine/services/Audio.h"
#include "shell/LocalizedString.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"

namespace {

void BM_StringsFirstLookup(benchmark::State& state)
{
    bench_setup::usePackagedResources();
    for (auto _ : state) {
        resetLocalizedStrings();
        benchmark::DoNotOptimize(localizedString("menu.paused"));
    }
}
BENCHMARK(BM_StringsFirstLookup);

void BM_StringsLookup(benchmark::State& state)
{
    bench_setup::usePackagedResources();
    resetLocalizedStrings();
    localizedString("menu.paused");
    for (auto _ : state) benchmark::DoNotOptimize(localizedString("field.format.colon"));
}
BENCHMARK(BM_StringsLookup);

// SDL's dummy driver stands in for a sound card; decoding is the same work.
void BM_SoundsDecodedOnADevice(benchmark::State& state)
{
    const bench_setup::DataFolder data;
    bench_setup::useData(data);
    SettingsManager::initialize();
    for (auto _ : state) {
        if (!engine::Audio::instance().open(true)) {
            state.SkipWithError("no audio driver");
            break;
        }
        SoundManager::initialize();
        state.PauseTiming();
        SoundManager::shutdown();
        engine::Audio::instance().close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SoundsDecodedOnADevice)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
