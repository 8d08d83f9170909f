/*
 * Drives the engine's Director frame by frame and checks the order of work in a frame, scene
 * changes, pausing, screenshots and the window's size. A test builds a scene, hands it to
 * runWithScene() and steps frames, then reads a shared log, counters, node state or saved pixels.
 * The Director is one shared instance: the fixture tests rely on HeadlessTest for its setup, while
 * the DirectorWindow tests call init() and shutdown() themselves for each configuration.
 */
#include "engine/runtime/Director.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "engine/PictureFile.h"
#include "engine/TempFolder.h"

#include "engine/action/Actions.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessFixture.h"

using engine::Director;
using engine::Layer;
using engine::Scene;
using engine::Vec2;

namespace {

// Writes what it hears into a shared log.
class LogLayer : public Layer {
public:
    // The string is borrowed, not copied, so it has to outlive the layer. Two layers given the
    // same string show in one text which of them heard an event, and in what order.
    static LogLayer* create(std::string* log)
    {
        auto* layer = engine::createAutoreleased<LogLayer>();
        layer->m_log = log;
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return layer;
    }
    bool touchBegan(engine::Touch* touch) override
    {
        m_where = touch->getLocation();
        *m_log += "touch ";
        return true;
    }
    void keyBackClicked() override { *m_log += "back "; }
    Vec2 m_where;

private:
    std::string* m_log = nullptr;
};

// Marks its own end, to see when the pool lets it go.
class Probe : public engine::Object {
public:
    // The flag must outlive the probe, because the destructor writes through this pointer.
    explicit Probe(bool* freed) : m_freed(freed) {}
    ~Probe() override { *m_freed = true; }

private:
    bool* m_freed;
};

Scene* sceneWith(Layer* layer)
{
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

class DirectorTest : public HeadlessTest {
protected:
    Director& director = Director::instance();
    std::string log;
};

} // namespace

TEST_F(DirectorTest, FrameDeliversInputThenRunsTimersThenDrainsThePool)
{
    LogLayer* layer = LogLayer::create(&log);
    bool freed = false;
    // Only one frame may run with this timer: in a second tick freed would already be true from
    // the first probe, and the check inside would fail.
    layer->schedule("tick", [&](float) {
        log += "tick ";
        (new Probe(&freed))->autorelease();
        EXPECT_FALSE(freed);
    });
    director.runWithScene(sceneWith(layer));

    director.queueTouch(engine::TouchPhase::Began, 0, {30, 20});
    director.queueBackKey();
    EXPECT_EQ(log, "") << "queued input waits for the frame";
    stepFrames(1);
    // The log holds the order itself: both inputs as they were queued, then the timer.
    EXPECT_EQ(log, "touch back tick ");
    EXPECT_TRUE(freed) << "autoreleased objects go at the end of the frame";
    // Window points are y down; the scene's are y up.
    EXPECT_EQ(layer->m_where, Vec2(30, director.getWinSize().height - 20));
}

TEST_F(DirectorTest, ReplaceSceneSwapsAtTheNextFrameAndCleansTheOldOne)
{
    LogLayer* first = LogLayer::create(&log);
    Scene* firstScene = sceneWith(first);
    // Holds the old scene, and through it its layer, so that first can still be questioned after
    // the director has let the scene go.
    engine::Ref<Scene> keepFirst(firstScene);
    int ticks = 0;
    first->schedule("tick", [&](float) { ++ticks; });
    // Ten seconds cannot run out in the single frame below, so a count of zero later means the
    // action was removed, not finished.
    first->runAction(engine::DelayTime::create(10));
    director.runWithScene(firstScene);
    EXPECT_EQ(director.getRunningScene(), firstScene) << "the first scene starts at once";

    Scene* second = sceneWith(LogLayer::create(&log));
    director.replaceScene(second);
    EXPECT_EQ(director.getRunningScene(), firstScene);
    EXPECT_TRUE(first->isRunning()) << "the caller finishes on the old scene";

    stepFrames(1);
    EXPECT_EQ(director.getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(first->isScheduled("tick"));
    EXPECT_EQ(first->numberOfRunningActions(), 0u);
    // The timer was due in the frame that swapped the scenes, so zero ticks shows that the swap
    // comes before the timers run.
    EXPECT_EQ(ticks, 0);

    pressBack();
    EXPECT_EQ(log, "back ") << "only the running scene hears the back key";
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsButFramesGoOn)
{
    Layer* layer = Layer::create();
    int ticks = 0;
    layer->schedule("tick", [&](float) { ++ticks; });
    // Sixty units in one second: the first 30 frames of 1/60 s bring x to 30, the paused 30 leave
    // it there, and the last 30 bring it to 60.
    layer->runAction(engine::MoveTo::create(1, {60, 0}));
    director.runWithScene(sceneWith(layer));

    stepFrames(30);
    director.pause();
    // Read after pause(), so the later difference of 30 counts paused frames alone.
    const long long frames = director.frameCount();
    stepFrames(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_FLOAT_EQ(layer->getPosition().x, 30);
    EXPECT_EQ(director.frameCount(), frames + 30);

    director.resume();
    stepFrames(30);
    EXPECT_EQ(ticks, 60);
    EXPECT_FLOAT_EQ(layer->getPosition().x, 60);
}

TEST_F(DirectorTest, PopToNothingDropsRunningAndPendingScenesAndQueuedInput)
{
    LogLayer* layer = LogLayer::create(&log);
    // Keeps the layer alive after its scene is dropped, for the isRunning() check below.
    engine::Ref<Layer> keep(layer);
    director.runWithScene(sceneWith(layer));
    // No frame runs between here and popToNothing(), so the replacement scene, the back key and
    // the request to end are all still waiting when it is called.
    director.replaceScene(Scene::create());
    director.queueBackKey();
    director.end();

    director.popToNothing();
    // Anything left over would act in this frame: the pending scene would start, or the key would
    // reach the log.
    stepFrames(1);
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_FALSE(layer->isRunning());
    EXPECT_FALSE(director.isEnding());
    EXPECT_EQ(log, "");
}

TEST_F(DirectorTest, ReplacingWithNothingOrTheRunningSceneKeepsIt)
{
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    // Neither call may leave a swap pending that stops the scene: after the frame it must be both
    // current and running.
    director.replaceScene(nullptr);
    director.replaceScene(scene);
    stepFrames(1);
    EXPECT_EQ(director.getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
}

// A screenshot is read back a few rows at a time: each row must land where it shows, in a
// frame whose height is no whole number of strips.
class ScreenshotTest : public HeadlessTest {
protected:
    engine::Size surfaceSize() const override { return {90, 75}; }
};

TEST_F(ScreenshotTest, EveryRowOfTheFrameLandsWhereItShows)
{
    // Red tells the row and green the column, so each pixel has a colour of its own and a shifted
    // or flipped row cannot match. The largest values, 3 * 74 = 222 and 2 * 89 = 178, fit in a
    // byte. Pixel (10, 20) is {60, 20, 195}.
    const auto colorAt = [](int x, int y) { return engine::Color4B{Uint8(3 * y), Uint8(2 * x), Uint8(255 - 3 * y), 255}; };
    const auto source = dataDir() / "rows.png";
    picture_file::write(source, 90, 75, colorAt);
    Scene* scene = Scene::create();
    engine::Sprite* picture = engine::Sprite::create(source.string());
    ASSERT_NE(picture, nullptr);
    // With the anchor in its corner, the 90 by 75 picture covers the frame exactly, one picture
    // pixel to one frame pixel.
    picture->setAnchorPoint({0, 0});
    scene->addChild(picture);
    Director::instance().runWithScene(scene);
    stepFrames(1);
    const auto shotPath = dataDir() / "shot.png";
    ASSERT_TRUE(screenshot(shotPath.string()));

    const picture_file::Pixels shot = picture_file::read(shotPath);
    ASSERT_EQ(shot.width, 90);
    ASSERT_EQ(shot.height, 75);
    for (int y = 0; y < shot.height; ++y) {
        int wrong = 0;
        // Counted by row, so a misplaced row gives one failure instead of up to 90.
        for (int x = 0; x < shot.width; ++x) wrong += shot.at(x, y) == colorAt(x, y) ? 0 : 1;
        EXPECT_EQ(wrong, 0) << "row " << y;
    }
}

// A screenshot that cannot be written says where and why, and leaves what is there as it was.
TEST_F(ScreenshotTest, AShotThatCannotBeWrittenSaysSoAndKeepsWhatIsThere)
{
    Director::instance().runWithScene(Scene::create());
    stepFrames(1);
    // The folder "no" is never created, so the file cannot be opened there.
    const auto missing = dataDir() / "no" / "shot.png";
    EXPECT_FALSE(screenshot(missing.string()));
    EXPECT_NE(Director::instance().lastError().find("cannot write the screenshot " + missing.string()), std::string::npos)
        << Director::instance().lastError();

    const auto folder = dataDir() / "taken";
    // A folder that is not empty stands where the shot should go, so no file can take its place,
    // and its content shows whether it was touched.
    std::filesystem::create_directories(folder / "kept");
    EXPECT_FALSE(screenshot(folder.string()));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "kept"));
    // rfind with position 0 matches only at the start of the name, so this finds a temporary file
    // named after the target, such as "taken." plus an ending.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
        EXPECT_EQ(entry.path().filename().string().rfind("taken.", 0), std::string::npos) << "left beside it: " << entry.path();
}

// The game lays itself out from the window size it reads at start: that must be what the
// renderer draws to, so a scene of that size covers the whole picture, corners included.
TEST(DirectorWindow, WinSizeIsWhatTheRendererDrawsTo)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0); // a real window path, without a screen
    TempFolder temp;
    const std::string white = temp.file("white.png");
    picture_file::write(white, 4, 4, [](int, int) { return engine::Color4B{255, 255, 255, 255}; });
    struct Case {
        const char* name;
        bool fullscreen;
    };
    for (const Case& c : {Case{"a window of the size asked for", false}, Case{"full screen", true}}) {
        SCOPED_TRACE(c.name);
        Director& director = Director::instance();
        engine::DirectorConfig config;
        config.width = 320;
        config.height = 200;
        config.fullscreen = c.fullscreen;
        ASSERT_TRUE(director.init(config)) << director.lastError();
        SDL_DisplayMode desktop;
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
        // Full screen takes the desktop's size and ignores the 320 by 200 asked for, so the
        // expected size is read from SDL at run time.
        const engine::Size expected = c.fullscreen ? engine::Size(float(desktop.w), float(desktop.h)) : engine::Size(320, 200);
        EXPECT_EQ(director.getWinSize(), expected);

        Scene* scene = Scene::create();
        EXPECT_EQ(scene->getContentSize(), expected);
        engine::Sprite* cover = engine::Sprite::create(white);
        ASSERT_NE(cover, nullptr);
        cover->setAnchorPoint({0, 0});
        // Stretches the 4 by 4 white picture over the whole scene: for 320 by 200 the scales are
        // 80 and 50. If the renderer drew to another size, some corner would stay uncovered.
        cover->setScaleX(expected.width / 4);
        cover->setScaleY(expected.height / 4);
        scene->addChild(cover);
        director.runWithScene(scene);
        director.stepFrame(1.0f / 60);
        const std::string shot = temp.file("shot.png");
        ASSERT_TRUE(director.saveScreenshot(shot)) << director.lastError();
        const picture_file::Pixels pixels = picture_file::read(shot);
        ASSERT_EQ(engine::Size(float(pixels.width), float(pixels.height)), expected);
        for (const auto& [x, y] : {std::pair{0, 0}, {pixels.width - 1, 0}, {0, pixels.height - 1},
                                   {pixels.width - 1, pixels.height - 1}})
            EXPECT_EQ(pixels.at(x, y).r, 255) << "corner " << x << "," << y;
        // Full screen from the start leaves to the window asked for, not to the desktop's size.
        ASSERT_TRUE(director.setFullscreen(false));
        SDL_Window* window = nullptr; // the only one
        // SDL returns null for an id without a window, so the loop tries ids from 1 until one
        // answers.
        for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        EXPECT_EQ(engine::Size(float(width), float(height)), engine::Size(320, 200));
        director.popToNothing();
        director.shutdown();
    }
}

// Nothing drawn in two dimensions tests depth; a depth buffer would keep Mesa's CPU renderer
// off its fast path for screen-aligned rectangles.
TEST(DirectorWindow, DrawsWithoutADepthBuffer)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Both ways of starting are tried, since each has to end up with a context without depth bits.
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "off screen" : "in a window");
        Director& director = Director::instance();
        engine::DirectorConfig config;
        config.width = 64;
        config.height = 64;
        config.headless = headless;
        ASSERT_TRUE(director.init(config)) << director.lastError();
        ASSERT_NE(SDL_GL_GetCurrentContext(), nullptr) << "drawn without OpenGL";
        const auto getIntegerv = reinterpret_cast<void(APIENTRY*)(GLenum, GLint*)>(SDL_GL_GetProcAddress("glGetIntegerv"));
        ASSERT_NE(getIntegerv, nullptr);
        // Starts at -1 so that a call that writes nothing fails the check instead of passing as
        // zero bits.
        GLint depthBits = -1;
        getIntegerv(GL_DEPTH_BITS, &depthBits);
        EXPECT_EQ(depthBits, 0);
        director.shutdown();
    }
}
