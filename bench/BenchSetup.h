#pragma once

// What every benchmark program sets up before it measures, written once: a private copy of
// the packaged database, the packaged resources, a director drawing off-screen, and the floor
// that drawn frames are measured against.

#include <filesystem>

#include <benchmark/benchmark.h>

namespace bench_setup {

/// A new folder under the temporary folder (or STONEWATCH_BENCH_DIR, for a real disk where
/// saves pay for fsync) holding a copy of the packaged database; removed with the object.
class DataFolder {
public:
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path database() const { return m_path / "stonewatch.db"; }

private:
    std::filesystem::path m_path;
};

/// Reads the packaged resources, in English, with SDL's silent sound driver.
void usePackagedResources();

/// The packaged resources, and progress and (emptied) preferences kept in `data`. Call
/// before the director or a manager starts.
void useData(const DataFolder& data);

/// Opens the director afresh (empty caches) on an off-screen surface; aborts when it cannot.
void openHeadless(int width = 1280, int height = 720);

/// Once per program: a data folder of its own, the director at 1280x720 (opened unless it is)
/// and the game's managers started in the launch's order, for benchmarks that build scenes
/// without the application; the player has played before.
void startGame();

/// Registers BM_Floor: one opaque full-screen picture drawn and finished per iteration, the
/// least a frame costs on this machine and the unit of every budget in floors. Every program
/// that draws registers it ahead of its own benchmarks, so that a frame is divided by a floor
/// from the same program and run (see tools/run-benchmarks).
benchmark::internal::Benchmark* registerFloor();

/// The drawing counters of `state`'s frames: "screens" (pixels filled per frame over a
/// 1280x720 screen's, which also has the program run on one driver thread) and "draw_calls"
/// per frame, from their sums over the iterations.
void reportDrawing(benchmark::State& state, double pixels, double drawCalls);

} // namespace bench_setup
