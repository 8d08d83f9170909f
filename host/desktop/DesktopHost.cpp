#include "DesktopHost.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>

#include <SDL.h>
#include <dlfcn.h>

#include "DataFolder.h"
#include "EventMapper.h"
#include "GameFolders.h"
#include "GameSink.h"
#include "engine/core/Object.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/services/Audio.h"
#include "shell/ExitStatus.h"
#include "shell/SaveState.h"

namespace {

using GameFolders::holdsTheGame;

// The installed files, found from the program's own folder (<prefix>/bin/stonewatch →
// <prefix>/share/stonewatch by default), so that a moved tree still finds them; empty when SDL
// cannot tell where the program is.
std::filesystem::path installedResources()
{
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::filesystem::path program(base);
    SDL_free(base);
    return (program / STONEWATCH_DATA_FROM_PROGRAM).lexically_normal();
}

// The installed files, else the source tree's for runs from the build tree. With neither, the
// installed folder is the one to name in the message.
std::filesystem::path defaultResources()
{
    const std::filesystem::path installed = installedResources();
    if (!installed.empty() && holdsTheGame(installed)) return installed;
    if (holdsTheGame(STONEWATCH_RESOURCES_DIR) || installed.empty()) return STONEWATCH_RESOURCES_DIR;
    return installed;
}

// Set by SIGTERM, SIGINT and SIGHUP; the frame loop ends the run as a quit would.
volatile std::sig_atomic_t gStopSignal = 0;

void stopOnSignal(int signal)
{
    gStopSignal = signal;
}

// Our own handlers rather than SDL's, which only queue a quit event: a loop that no longer
// gets events (its display gone) still sees the signal.
void handleStopSignals()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = stopOnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// The application once it has launched and while its frames run.
std::atomic<engine::Application*> gRunningApp{nullptr};

// A broken connection is found inside a call to the window system's library, which may hold the
// graphics driver's locks; the game's close-down can wait on them. Past this the process ends
// anyway: stored progress is safe then, as every save is a transaction.
constexpr std::chrono::seconds kCloseDownLimit(5);

// Xlib's I/O error handler: its default prints and calls exit, whose handlers would close SDL on
// the dead connection and hang there, or use what static destructors already freed. This one
// says why, keeps what the game has to keep and ends the process itself.
int endWithoutDisplay(void* /*display*/)
{
    std::fprintf(stderr, "stonewatch: the display went away; the game ended\n");
    std::fflush(stderr);
    std::thread([] {
        std::this_thread::sleep_for(kCloseDownLimit);
        std::_Exit(1);
    }).detach();
    int status = 1;
    if (engine::Application* app = gRunningApp.exchange(nullptr)) {
        app->applicationWillTerminate();
        if (SaveState::isFailing()) {
            std::fprintf(stderr, "stonewatch: progress could not be saved: %s\n", SaveState::describe().c_str());
            status = ExitStatus::kUnsavedProgress;
        }
    }
    std::fflush(stderr);
    std::_Exit(status);
}

// Sets the handler above in Xlib when SDL's video uses it (its library is loaded by then); other
// window systems are left as they are. Looked up at run time, so the host needs no X headers.
void handleLostDisplay()
{
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(endWithoutDisplay);
    dlclose(xlib);
}

// Marks the application as running its frames for as long as it lives.
class RunningApp {
public:
    explicit RunningApp(engine::Application& app) { gRunningApp = &app; }
    ~RunningApp() { gRunningApp = nullptr; }
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;
};

// Ends the running scene as a scene change would (a battle left by a quit or a signal lets go
// of what it holds), frees what the last frame left, then the renderer, the audio device and SDL.
struct CloseDown {
    CloseDown() = default;
    CloseDown(const CloseDown&) = delete;
    CloseDown& operator=(const CloseDown&) = delete;
    ~CloseDown()
    {
        engine::Director::instance().popToNothing();
        engine::AutoreleasePool::drain();
        engine::Director::instance().shutdown();
        engine::Audio::instance().close();
        SDL_Quit();
    }
};

double nowSeconds()
{
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

} // namespace

int DesktopHost::run(engine::Application& app, const std::function<bool()>& step)
{
    // First of all: a signal while the data folder is made ends the run when it is ready, as a
    // quit would, instead of killing it half-way.
    handleStopSignals();
    std::string problem = locateFolders();
    if (problem.empty()) problem = prepareData();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return ExitStatus::kBadInput;
    }

    engine::Director& director = engine::Director::instance();
    engine::DirectorConfig config;
    config.width = m_options.width;
    config.height = m_options.height;
    config.headless = m_options.headless;
    config.fullscreen = m_options.fullscreen;
    if (!director.init(config)) {
        std::fprintf(stderr, "stonewatch: %s\n", director.lastError().c_str());
        return 1;
    }
    // Long headless runs go as fast as the logic allows when nobody looks at the frames.
    director.setDrawingEnabled(!m_options.headless || !m_options.screenshot.empty());

    if (!m_options.headless) handleLostDisplay();
    // A start-up that throws leaves its frame's objects in the pool: close down on every way out.
    const CloseDown closeDown;
    if (!runFrames(app, step)) {
        std::fprintf(stderr, "stonewatch: the game could not start\n");
        return 1;
    }
    app.applicationWillTerminate();
    if (!m_lostDevice.empty()) {
        std::fprintf(stderr, "stonewatch: %s went away; the game ended\n", m_lostDevice.c_str());
        return 1;
    }
    if (!m_options.screenshot.empty() && !director.saveScreenshot(m_options.screenshot)) {
        std::fprintf(stderr, "stonewatch: %s\n", director.lastError().c_str());
        return 1;
    }
    return 0;
}

std::string DesktopHost::locateFolders()
{
    m_resources = m_options.resourcesDir.empty() ? defaultResources() : std::filesystem::path(m_options.resourcesDir);
    if (!holdsTheGame(m_resources))
        return "stonewatch: the resources folder " + m_resources.string() + " does not hold the game's files ("
            + GameFolders::kPackagedDatabase + " is missing)";
    m_data = m_options.dataDir.empty() ? DataFolder::defaultPath() : std::filesystem::path(m_options.dataDir);
    if (m_data.empty()) return "stonewatch: no data folder: set HOME or XDG_DATA_HOME, or give --data-dir";
    // The game keeps the database's path for the whole run: make it independent of the folder we run in.
    m_data = std::filesystem::absolute(m_data);
    if (!m_options.screenshot.empty()) {
        const auto folder = std::filesystem::absolute(m_options.screenshot).parent_path();
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            return "stonewatch: cannot write the screenshot " + m_options.screenshot + ": no folder " + folder.string();
    }
    return "";
}

std::string DesktopHost::prepareData()
{
    return GameFolders::prepare(m_resources, m_data, m_options.links);
}

bool DesktopHost::runFrames(engine::Application& app, const std::function<bool()>& step)
{
    engine::Director& director = engine::Director::instance();
    if (!app.applicationDidFinishLaunching()) return false;
    const RunningApp running(app);
    // Pads are opened as SDL reports them, those present at start included; without the
    // subsystem the game is played without one.
    if (!m_options.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "stonewatch: no game controllers: %s\n", SDL_GetError());
    GameSink sink(app);
    EventMapper events(sink, director.getWinSize());

    std::int64_t frames = 0;
    double next = nowSeconds();
    bool shownInBackground = false;
    while (!director.isEnding() && !gStopSignal && (!m_options.frames || frames < *m_options.frames)) {
        // Headless runs have no input, but Ctrl-C arrives as a quit event.
        SDL_Event event;
        while (SDL_PollEvent(&event)) events.handle(event);
        if (sink.lostDevice()) m_lostDevice = sink.lostDevice();
        if (director.isEnding() || gStopSignal) break;
        if (m_options.headless) {
            ++frames;
            if (!step()) break;
            continue;
        }
        if (!director.isAnimating()) {
            // In the background: show once what the game put up on the way (its pause panel),
            // then sleep until something happens; a window resized or uncovered meanwhile is
            // shown again, scaled to its new size.
            if (!shownInBackground) director.drawScene();
            shownInBackground = true;
            if (SDL_WaitEventTimeout(&event, 250)) {
                events.handle(event);
                if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED
                                                      || event.window.event == SDL_WINDOWEVENT_EXPOSED))
                    shownInBackground = false;
            }
            next = nowSeconds();
            continue;
        }
        shownInBackground = false;
        ++frames;
        if (!step()) break;
        // The present waits for the display; a faster display or one without vsync still
        // gets no more than the game's frame rate.
        next += director.getAnimationInterval();
        const double wait = next - nowSeconds();
        if (wait > 0) SDL_Delay(Uint32(wait * 1000));
        else if (wait < -0.25) next = nowSeconds(); // after a stall, do not rush to catch up
    }
    return true;
}
