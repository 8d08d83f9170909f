/*
 * Runs the game inside the browser's main loop. start() prepares the folders, the director and the
 * application, registers frame() and returns while the game goes on. Each browser frame then
 * handles the SDL events, runs the game frames that are due (or a time slice when headless) and
 * offers changed files to the kept folder. When a step reports the end, the application is told
 * and finish() takes everything down.
 */
#include "WebHost.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <typeinfo>

#include <cxxabi.h>

#include <SDL.h>
#include <emscripten.h>

#include "EventMapper.h"
#include "GameFolders.h"
#include "GameSink.h"
#include "KeptFolder.h"
#include "engine/core/Object.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "shell/ExitStatus.h"
#include "shell/SaveState.h"

namespace {

// At most this many frames catch up after a slow browser frame, so a stall does not rush the game.
constexpr int kMaxCatchUpFrames = 4;
// Headless runs go as fast as the logic allows, yet give the page back this often.
constexpr double kHeadlessSliceSeconds = 0.05;

double nowSeconds()
{
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

std::string className(const engine::Node& node)
{
    int status = 0;
    // The demangled name is allocated with malloc and freed below; on failure it is null, which
    // free() accepts, and the raw name is used.
    char* readable = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? readable : typeid(node).name();
    std::free(readable);
    return name;
}

void collectVisibleClasses(const engine::Node& node, std::set<std::string>& names)
{
    // A hidden node hides its whole subtree, so its children are not visited.
    if (!node.isVisible()) return;
    names.insert(className(node));
    for (const auto& child : node.getChildren()) collectVisibleClasses(*child, names);
}

} // namespace

extern "C" {

// What the screen shows, for the page and its test: the class names of the visible nodes of
// the running scene, one line each.
EMSCRIPTEN_KEEPALIVE const char* stonewatchScreen()
{
    // Static so that the returned pointer stays valid for the page after the return; the next call
    // overwrites the text.
    static std::string listing;
    std::set<std::string> names;
    if (const engine::Scene* scene = engine::Director::instance().getRunningScene())
        collectVisibleClasses(*scene, names);
    listing.clear();
    for (const std::string& name : names) listing += name + "\n";
    return listing.c_str();
}
}

// Member order matters: `events` refers to `sink`, so it is built after it and destroyed before
// it. The director must be initialised first, because its window size is read here.
struct WebHost::Session {
    Session(engine::Application& app, std::function<bool()> step)
        : app(app), step(std::move(step)), sink(app),
          events(sink, engine::Director::instance().getWinSize())
    {
    }
    engine::Application& app;
    std::function<bool()> step;
    GameSink sink;
    EventMapper events;
    std::int64_t frames = 0;
    // Starting at the present makes the first game frame due at once.
    double next = nowSeconds();
    bool shownInBackground = false;
};

WebHost::WebHost(HostOptions options) : m_options(std::move(options))
{
    if (m_options.resourcesDir.empty()) m_options.resourcesDir = kResources;
    if (m_options.dataDir.empty()) m_options.dataDir = kData;
}

WebHost::~WebHost() = default;

// A return of 0 means only that the loop is running. The loop holds `this`, so the host must stay
// alive until finish().
int WebHost::start(engine::Application& app, std::function<bool()> step)
{
    if (std::string problem = GameFolders::prepare(m_options.resourcesDir, m_options.dataDir, m_options.links);
        !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return ExitStatus::kBadInput;
    }

    engine::Director& director = engine::Director::instance();
    engine::DirectorConfig config;
    config.width = m_options.width;
    config.height = m_options.height;
    config.headless = m_options.headless;
    if (!director.init(config)) {
        std::fprintf(stderr, "stonewatch: %s\n", director.lastError().c_str());
        return 1;
    }
    director.setDrawingEnabled(!m_options.headless);
    if (!app.applicationDidFinishLaunching()) {
        // Neither the session nor the kept folder exists yet; finish() copes with both being
        // empty.
        finish(1);
        std::fprintf(stderr, "stonewatch: the game could not start\n");
        return 1;
    }
    m_kept.emplace(m_options.dataDir);
    m_session = std::make_unique<Session>(app, std::move(step));
    // The browser calls a frame at each display refresh; the frame paces itself to 1/60 s.
    emscripten_set_main_loop_arg(&WebHost::frame, this, 0, 0);
    return 0;
}

void WebHost::frame(void* host)
{
    static_cast<WebHost*>(host)->runFrame();
}

void WebHost::runFrame()
{
    engine::Director& director = engine::Director::instance();
    Session& session = *m_session;
    SDL_Event event;
    while (SDL_PollEvent(&event)) session.events.handle(event);
    if (!director.isAnimating()) {
        // In the background: show once what the game put up on the way (its pause panel).
        if (!session.shownInBackground) director.drawScene();
        session.shownInBackground = true;
        // Moved along while in the background, so that the time away is not caught up on return.
        session.next = nowSeconds();
        return;
    }
    session.shownInBackground = false;

    const bool going = m_options.headless ? runSlice() : runDueFrames();
    m_kept->keepChanges();
    if (!going) {
        // Must come before finish(), which destroys the session that `session` refers to.
        session.app.applicationWillTerminate();
        finish(0);
    }
}

// At 1/60 s a frame, being 40 ms late runs three frames. Being 100 ms late exceeds the limit of
// about 67 ms, so the backlog is dropped and one frame runs. On a faster display some calls find
// no frame due and run none.
bool WebHost::runDueFrames()
{
    const double interval = engine::Director::instance().getAnimationInterval();
    const double now = nowSeconds();
    if (now - m_session->next > kMaxCatchUpFrames * interval) m_session->next = now; // after a stall
    bool going = true;
    for (int due = 0; going && m_session->next <= now && due < kMaxCatchUpFrames; ++due) {
        m_session->next += interval;
        going = stepOnce();
    }
    return going;
}

// The clock is read between steps only, so one long step can overrun the slice.
bool WebHost::runSlice()
{
    const double end = nowSeconds() + kHeadlessSliceSeconds;
    bool going = true;
    while (going && nowSeconds() < end) going = stepOnce();
    return going;
}

// Ending is tested before the step, since an event may have asked for it, and again after, since
// the step may have. The frame limit is tested before counting: a limit of 2 runs two steps and
// the third call returns false.
bool WebHost::stepOnce()
{
    if (engine::Director::instance().isEnding()) return false;
    if (m_options.frames && m_session->frames >= *m_options.frames) return false;
    ++m_session->frames;
    return m_session->step() && !engine::Director::instance().isEnding();
}

// The order matters: the loop stops first so no frame meets a missing session, and the session
// closes its pads before SDL_Quit(). The last keepChanges() picks up files written during the
// shutdown; if a write is still running, written() does so later.
void WebHost::finish(int status)
{
    emscripten_cancel_main_loop();
    m_session.reset();
    engine::AutoreleasePool::drain();
    engine::Director::instance().shutdown();
    engine::Audio::instance().close();
    SDL_Quit();
    if (m_kept) m_kept->keepChanges();
    // Only a run that ended well has its status replaced by the failed save.
    if (status == 0 && SaveState::isFailing()) {
        std::fprintf(stderr, "stonewatch: progress could not be saved: %s\n", SaveState::describe().c_str());
        status = ExitStatus::kUnsavedProgress;
    }
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, status);
}
