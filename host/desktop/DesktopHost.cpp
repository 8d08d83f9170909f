#include "DesktopHost.h"

#include <cstdio>
#include <system_error>

#include <SDL.h>

#include "DataFolder.h"
#include "EventMapper.h"
#include "HostMethods.h"
#include "engine/core/Object.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace {

// Where the link buttons lead: build settings, empty (no button) unless the build gives one.
const HostMethods::Links kLinks{STONEWATCH_RATE_URL, STONEWATCH_MORE_GAMES_URL, STONEWATCH_FACEBOOK_URL,
                                STONEWATCH_TWITTER_URL};
// The file the host itself needs from the resources; the game checks its own.
const char* const kPackagedDatabase = "db/stonewatch.db";

bool holdsTheGame(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_regular_file(folder / kPackagedDatabase, error);
}

// Installed next to the program (<prefix>/bin/stonewatch → <prefix>/share/stonewatch), else
// the source tree's folder for runs from the build tree.
std::filesystem::path defaultResources()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto installed = program.parent_path().parent_path() / "share" / "stonewatch";
        if (holdsTheGame(installed)) return installed;
    }
    return STONEWATCH_RESOURCES_DIR;
}

// Forwards the desktop's events to the director and the application.
class GameSink : public HostEventSink {
public:
    explicit GameSink(engine::Application& app) : m_app(app) {}
    void touch(engine::TouchPhase phase, int finger, engine::Vec2 point) override
    {
        engine::Director::instance().queueTouch(phase, finger, point);
    }
    void back() override { engine::Director::instance().queueBackKey(); }
    void key(engine::Key key, bool pressed) override { engine::Director::instance().queueKey(key, pressed); }
    void pointer(engine::Vec2 point) override { engine::Director::instance().setPointer(point); }
    void stick(engine::Vec2 stick) override { engine::Director::instance().setStick({stick.x, -stick.y}); }
    void wheel(engine::Vec2 point, float lines) override { engine::Director::instance().queueWheel(point, lines); }
    void toggleFullscreen() override
    {
        engine::Director& director = engine::Director::instance();
        director.setFullscreen(!director.isFullscreen());
    }
    void toggleStats() override
    {
        engine::Director& director = engine::Director::instance();
        director.setDisplayStats(!director.isDisplayingStats());
    }
    void background() override { m_app.applicationDidEnterBackground(); }
    void foreground() override { m_app.applicationWillEnterForeground(); }
    void quit() override { engine::Director::instance().end(); }

private:
    engine::Application& m_app;
};

// Frees what the last frame left, then the renderer, the audio device and SDL.
struct CloseDown {
    CloseDown() = default;
    CloseDown(const CloseDown&) = delete;
    CloseDown& operator=(const CloseDown&) = delete;
    ~CloseDown()
    {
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
    std::string problem = locateFolders();
    if (problem.empty()) problem = prepareData();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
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

    // A start-up that throws leaves its frame's objects in the pool: close down on every way out.
    const CloseDown closeDown;
    if (!runFrames(app, step)) {
        std::fprintf(stderr, "stonewatch: the game could not start\n");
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
            + kPackagedDatabase + " is missing)";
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
    const DataFolder folder(m_data);
    if (std::string problem = folder.prepare(); !problem.empty()) return problem;
    if (std::string problem = folder.installDatabase(m_resources / kPackagedDatabase); !problem.empty()) return problem;
    engine::FileUtils::setResourceRoot(m_resources.string());
    engine::UserDefault::instance().setFilePath(folder.preferencesPath().string());
    HostMethods::registerAll(folder.databasePath().string(), m_options.links ? &kLinks : nullptr);
    return "";
}

bool DesktopHost::runFrames(engine::Application& app, const std::function<bool()>& step)
{
    engine::Director& director = engine::Director::instance();
    if (!app.applicationDidFinishLaunching()) return false;
    // Pads are opened as SDL reports them, those present at start included; without the
    // subsystem the game is played without one.
    if (!m_options.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "stonewatch: no game controllers: %s\n", SDL_GetError());
    GameSink sink(app);
    EventMapper events(sink, director.getWinSize());

    std::int64_t frames = 0;
    double next = nowSeconds();
    bool shownInBackground = false;
    while (!director.isEnding() && (!m_options.frames || frames < *m_options.frames)) {
        // Headless runs have no input, but Ctrl-C arrives as a quit event.
        SDL_Event event;
        while (SDL_PollEvent(&event)) events.handle(event);
        if (director.isEnding()) break;
        if (m_options.headless) {
            ++frames;
            if (!step()) break;
            continue;
        }
        if (!director.isAnimating()) {
            // In the background: show once what the game put up on the way (its pause panel),
            // then sleep until something happens.
            if (!shownInBackground) director.drawScene();
            shownInBackground = true;
            if (SDL_WaitEventTimeout(&event, 250)) events.handle(event);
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
