#pragma once

// What every benchmark program sets up before it measures, written once: a private copy of
// the packaged database, the packaged resources, and a director drawing off-screen.

#include <filesystem>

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

/// Once per program: a data folder of its own, the director at 1280x720 and the game's
/// managers started in the launch's order, for benchmarks that build scenes without the
/// application; the player has played before.
void startGame();

} // namespace bench_setup
