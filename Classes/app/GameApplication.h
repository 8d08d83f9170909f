#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "autoplay/PlayerKind.h"
#include "engine/runtime/Application.h"

class AutoPlayer;
class PlayerControls;

/// What the host decides at start.
struct LaunchOptions {
    /// Open the audio device (false for headless runs: every sound call then plays nothing).
    bool sound = true;
    /// Seed of the game's random generator, for repeatable runs; the time when unset.
    std::optional<std::uint32_t> seed;
    /// The built-in player plays (--autoplay) and stops after `stages` stages (0: never).
    bool autoplay = false;
    int stages = 0;
    PlayerKind player = PlayerKind::Perfect;
};

/// The composition root, the application object the host starts. The host first initialises
/// the director with the window (or off-screen surface), the resource root, the preferences
/// file and its host methods; then it calls `applicationDidFinishLaunching()` once and `step()`
/// once per frame until it answers false, reports losing and regaining the window with the two
/// other events, and ends with `applicationWillTerminate()`.
class GameApplication : public engine::Application {
public:
    /// Fills the scene router's table: every scene the game moves to, by its id.
    static void installRoutes();

    explicit GameApplication(const LaunchOptions& options = {});
    ~GameApplication() override;

    /// Sets up every manager in order and runs the title screen. Throws StartupError (with its
    /// exit code) when the progress database or the enemy definitions cannot be used; the
    /// player's files are then left as they were.
    bool applicationDidFinishLaunching() override;
    /// Opens the pause panel over a running stage, ends every touch in it, stops time, drawing
    /// and the music.
    void applicationDidEnterBackground() override;
    /// Time and drawing go on; the music resumes only when the sound is on.
    void applicationWillEnterForeground() override;
    /// Tries once more the saves that failed during the run, then stops every manager started,
    /// in the reverse of the start-up order.
    void applicationWillTerminate() override;

    /// Runs one frame of the frame interval (1/60 s), after the keys' and pads' input and the
    /// built-in player's when it plays; a battle in play runs the game speed's number of
    /// steps, each of 1/60 s, and shows the last. False once the game has asked to end.
    bool step();

private:
    /// One manager of the start-up order: what starts it and what stops it.
    struct Manager {
        std::function<void()> start;
        std::function<void()> stop;
    };
    std::vector<Manager> managers() const;
    void shutdown();

    LaunchOptions m_options;
    std::vector<std::function<void()>> m_stops; // of the managers started, in start-up order
    std::unique_ptr<AutoPlayer> m_autoPlayer; // made at launch for --autoplay
    std::unique_ptr<PlayerControls> m_controls; // made at launch
};
