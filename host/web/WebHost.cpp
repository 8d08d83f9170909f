#include "WebHost.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <typeinfo>

#include <cxxabi.h>

#include <SDL.h>
#include <emscripten.h>

#include "DataFolder.h"
#include "EventMapper.h"
#include "HostMethods.h"
#include "KeptFolder.h"
#include "engine/core/Object.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace {

const HostMethods::Links kLinks{STONEWATCH_RATE_URL, STONEWATCH_MORE_GAMES_URL, STONEWATCH_FACEBOOK_URL,
                                STONEWATCH_TWITTER_URL};
const char* const kPackagedDatabase = "db/stonewatch.db";
// At most this many frames catch up after a slow browser frame, so a stall does not rush the game.
constexpr int kMaxCatchUpFrames = 4;
// Headless runs go as fast as the logic allows, yet give the page back this often.
constexpr double kHeadlessSliceSeconds = 0.05;

double nowSeconds()
{
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Forwards the page's events to the director and the application. Escape leaves the browser's
// full screen before the page sees it, so P is the back key too.
class GameSink : public HostEventSink {
public:
    explicit GameSink(engine::Application& app) : m_app(app) {}
    void touch(engine::TouchPhase phase, int finger, engine::Vec2 point) override
    {
        engine::Director::instance().queueTouch(phase, finger, point);
    }
    void back() override { engine::Director::instance().queueBackKey(); }
    void background() override { m_app.applicationDidEnterBackground(); }
    void foreground() override { m_app.applicationWillEnterForeground(); }
    void quit() override { engine::Director::instance().end(); }

private:
    engine::Application& m_app;
};

bool isPauseKey(const SDL_Event& event)
{
    return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_p;
}

std::string className(const engine::Node& node)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? readable : typeid(node).name();
    std::free(readable);
    return name;
}

void collectVisibleClasses(const engine::Node& node, std::set<std::string>& names)
{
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
    static std::string listing;
    std::set<std::string> names;
    if (const engine::Scene* scene = engine::Director::instance().getRunningScene())
        collectVisibleClasses(*scene, names);
    listing.clear();
    for (const std::string& name : names) listing += name + "\n";
    return listing.c_str();
}
}

struct WebHost::Session {
    Session(engine::Application& app, std::function<bool()> step)
        : app(app), step(std::move(step)), sink(app),
          events(sink, engine::Director::instance().getWinSize(), engine::Director::instance().getWindowUnits())
    {
    }
    engine::Application& app;
    std::function<bool()> step;
    GameSink sink;
    EventMapper events;
    std::int64_t frames = 0;
    double next = nowSeconds();
    bool shownInBackground = false;
};

WebHost::WebHost(HostOptions options) : m_options(std::move(options))
{
    if (m_options.resourcesDir.empty()) m_options.resourcesDir = kResources;
    if (m_options.dataDir.empty()) m_options.dataDir = kData;
}

WebHost::~WebHost() = default;

int WebHost::start(engine::Application& app, std::function<bool()> step)
{
    const std::filesystem::path resources = m_options.resourcesDir;
    const DataFolder data(m_options.dataDir);
    std::string problem = data.prepare();
    if (problem.empty()) problem = data.installDatabase(resources / kPackagedDatabase);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    engine::FileUtils::setResourceRoot(resources.string());
    engine::UserDefault::instance().setFilePath(data.preferencesPath().string());
    HostMethods::registerAll(data.databasePath().string(), m_options.links ? &kLinks : nullptr);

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
        finish(1);
        std::fprintf(stderr, "stonewatch: the game could not start\n");
        return 1;
    }
    m_kept.emplace(data.path());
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
    while (SDL_PollEvent(&event)) {
        if (isPauseKey(event)) session.sink.back();
        else session.events.handle(event);
    }
    if (!director.isAnimating()) {
        // In the background: show once what the game put up on the way (its pause panel).
        if (!session.shownInBackground) director.drawScene();
        session.shownInBackground = true;
        session.next = nowSeconds();
        return;
    }
    session.shownInBackground = false;

    const double now = nowSeconds();
    const double sliceEnd = now + kHeadlessSliceSeconds;
    int due = 0;
    if (!m_options.headless) {
        if (now - session.next > kMaxCatchUpFrames * director.getAnimationInterval()) session.next = now;
        while (session.next <= now && due < kMaxCatchUpFrames) {
            session.next += director.getAnimationInterval();
            ++due;
        }
    }
    bool going = !director.isEnding();
    for (int i = 0; going && (m_options.headless ? nowSeconds() < sliceEnd : i < due); ++i) {
        if (m_options.frames && session.frames >= *m_options.frames) going = false;
        else {
            ++session.frames;
            going = session.step() && !director.isEnding();
        }
    }
    m_kept->keepChanges();
    if (!going) finish(0);
}

void WebHost::finish(int status)
{
    emscripten_cancel_main_loop();
    m_session.reset();
    engine::AutoreleasePool::drain();
    engine::Director::instance().shutdown();
    engine::Audio::instance().close();
    SDL_Quit();
    if (m_kept) m_kept->keepChanges();
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, status);
}
