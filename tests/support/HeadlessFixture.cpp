/*
 * Gives each test a fresh world around one process-wide headless director. SetUp() points the
 * engine at an empty data folder and at the test's surface size, the test then injects touches and
 * steps frames by hand, and TearDown() empties the director before the folder goes. The director
 * outlives a single test and is shut down by a global environment after the last one. Touches and
 * the back key go straight to the director's dispatchers, without waiting for a frame.
 */
#include "HeadlessFixture.h"

#include <atomic>
#include <cstdlib>
#include <cmath>
#include <string>

#include <unistd.h>

#include "app/GameApplication.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HostBridge.h"
#include "engine/services/UserDefault.h"
#include "shell/SceneRouter.h"

namespace {

// A fixed step, not the clock, so the game time a test covers does not depend on the machine's
// speed.
constexpr float kFrame = 1.0f / 60;

// Closes the display once every test has run, before the process's own exit.
class DisplayEnvironment : public ::testing::Environment {
public:
    void TearDown() override { engine::Director::instance().shutdown(); }
};
// GoogleTest takes ownership of the environment and deletes it; the pointer is kept only so that
// the registration runs during static initialization, before the tests start.
[[maybe_unused]] const auto* const kDisplayEnvironment = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment());

// The game picks its language from the environment: tests run in English whatever the machine
// speaks (tests of languages set their own).
class EnglishEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ::setenv("LANG", "C.UTF-8", 1);
        // These variables take precedence over LANG, so setting LANG alone would leave the
        // machine's language in force.
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(variable);
    }
};
[[maybe_unused]] const auto* const kEnglishEnvironment = ::testing::AddGlobalTestEnvironment(new EnglishEnvironment());

// The director is made once per process and again only when a test asks for another size.
void ensureDirector(engine::Size size)
{
    engine::Director& director = engine::Director::instance();
    // With the same size the director is reused. A 1000 by 320 test after a 480 by 320 one
    // initializes it again, and so does the next test of the default size.
    if (director.isInitialized() && director.getWinSize() == size) return;
    engine::DirectorConfig config;
    config.width = int(size.width);
    config.height = int(size.height);
    config.headless = true;
    ASSERT_TRUE(director.init(config)) << director.lastError();
}

std::filesystem::path freshDataDir()
{
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // tests of one program apart. A folder left by an earlier process with the same id is removed
    // first.
    static std::atomic<int> counter = 0;
    auto dir = std::filesystem::temp_directory_path()
        / ("stonewatch-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

void HeadlessTest::SetUp()
{
    engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
    m_dataDir = freshDataDir();
    // The preferences are one instance for the whole process, so values of the previous test must
    // go before this one gets its own file.
    engine::UserDefault::instance().clear();
    engine::UserDefault::instance().setFilePath((m_dataDir / "preferences.xml").string());
    ensureDirector(surfaceSize());
    engine::Director& director = engine::Director::instance();
    // The director may come from an earlier test that paused it, stopped its animation or switched
    // drawing off.
    director.resume();
    director.startAnimation();
    director.setDrawingEnabled(true);
    director.getRenderer().setLeavesOutHidden(true);
    director.getRenderer().setNearestWhereTexelForPixel(true);
    GameApplication::installRoutes();
}

void HeadlessTest::TearDown()
{
    engine::Director::instance().popToNothing();
    engine::AutoreleasePool::drain();
    // Callbacks a test registered may hold references to its locals, so none may stay for a later
    // test to call.
    engine::HostBridge::unregisterAll();
    engine::UserDefault::instance().finishWrites(); // before its folder goes
    engine::UserDefault::instance().clear();
    SceneRouter::clear();
    // With an error code remove_all does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(m_dataDir, ignored);
}

void HeadlessTest::stepFrames(int count)
{
    for (int i = 0; i < count; ++i) engine::Director::instance().stepFrame(kFrame);
}

// For 0.51 s the quotient is 30.6, which rounds up to 31 frames; zero seconds gives ceil(-0.001),
// no frame at all.
void HeadlessTest::stepSeconds(float seconds)
{
    // A hair below a whole frame still counts as one, so 0.5 s is exactly 30 frames.
    stepFrames(int(std::ceil(seconds / kFrame - 1e-3f)));
}

void HeadlessTest::touchBegin(engine::Vec2 location, int finger)
{
    engine::Director::instance().getTouchDispatcher().dispatch(engine::TouchPhase::Began, finger, location);
}

void HeadlessTest::touchMove(engine::Vec2 location, int finger)
{
    engine::Director::instance().getTouchDispatcher().dispatch(engine::TouchPhase::Moved, finger, location);
}

void HeadlessTest::touchEnd(engine::Vec2 location, int finger)
{
    engine::Director::instance().getTouchDispatcher().dispatch(engine::TouchPhase::Ended, finger, location);
}

void HeadlessTest::touchCancel(engine::Vec2 location, int finger)
{
    engine::Director::instance().getTouchDispatcher().dispatch(engine::TouchPhase::Cancelled, finger, location);
}

// The box is in the parent's coordinates, so its middle goes through the parent to reach the
// scene's: a box at (10, 20) of 40 by 30 has its middle at (30, 35) there. A node without a parent
// is taken to be in scene coordinates already. Visibility is not checked.
void HeadlessTest::tap(const engine::Node* node)
{
    ASSERT_NE(node, nullptr);
    const engine::Rect box = node->boundingBox();
    const engine::Vec2 middle{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    const engine::Vec2 at = node->getParent() ? node->getParent()->convertToWorldSpace(middle) : middle;
    touchBegin(at);
    touchEnd(at);
}

void HeadlessTest::pressBack()
{
    engine::Director::instance().getKeypadDispatcher().dispatchBack();
}

std::filesystem::path HeadlessTest::screensFolder(const std::filesystem::path& fallback)
{
    // A variable that is set but empty counts as unset.
    const char* chosen = std::getenv("STONEWATCH_SCREENS_DIR");
    const std::filesystem::path folder = chosen && *chosen ? std::filesystem::path(chosen) : fallback;
    std::filesystem::create_directories(folder);
    return folder;
}

std::string HeadlessTest::screenFile(const std::string& name, engine::Size size)
{
    return name + "-" + std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)) + ".png";
}

bool HeadlessTest::screenshot(const std::string& path)
{
    return engine::Director::instance().saveScreenshot(path);
}
