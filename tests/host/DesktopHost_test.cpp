/*
 * Runs the desktop host without a window around a tiny application and checks the exit status,
 * frame count, screenshot, installed database and behaviour on bad folders or a failing launch.
 * The fixture builds a resource folder from the real database files and a generated picture,
 * headless() describes a good start, and run() passes the host the application and a callback that
 * steps one frame. Director, bridge and preferences are shared by the whole process, so each test
 * has to leave them empty for the next.
 */
#include "DesktopHost.h"

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/PictureFile.h"
#include "engine/core/Object.h"
#include "engine/TempFolder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/HostBridge.h"
#include "engine/services/UserDefault.h"

namespace {

// Counts the records alive, so a test sees what a failed start left behind.
class Record : public engine::Object {
public:
    static inline int alive = 0;
    // Counting up happens here and not in a constructor, while the destructor counts down. The
    // count is right only for records that were initialised once. The comparison is true after any
    // increment from zero or more, so init() reports success.
    bool init() { return ++alive > 0; }
    ~Record() override { --alive; }
};

// The smallest application: one white square on a black scene.
class SquareApplication : public engine::Application {
public:
    int launches = 0;
    std::string databaseAtLaunch;
    bool failAtLaunch = false; // as a damaged database does, after the registries are filled

    bool applicationDidFinishLaunching() override
    {
        ++launches;
        if (failAtLaunch) {
            // Left to the autorelease pool on purpose. After the throw nothing here releases it,
            // so the count returns to zero only if the pool is drained on the failure path too.
            engine::createAutoreleased<Record>();
            throw std::runtime_error("damaged database");
        }
        // Asked through the bridge, so a path arrives only if the host registered its handler
        // before launching the application. Without an answer the member stays empty and the
        // test's comparison fails.
        auto path = engine::HostBridge::call("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;");
        if (path) databaseAtLaunch = std::get<std::string>(*path);
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* square = engine::Sprite::create("square.png");
        // With its anchor in the corner, the 10 by 10 square covers the bottom left of the
        // picture.
        square->setAnchorPoint({0, 0});
        scene->addChild(square);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_temp.path() / "res" / "db");
        // The real database and scripts: the host checks the package before installing it.
        for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(STONEWATCH_RESOURCES_DIR) / "db"))
            std::filesystem::copy_file(file.path(), m_temp.path() / "res" / "db" / file.path().filename());
        picture_file::write(m_temp.path() / "res" / "square.png", 10, 10, [](int, int) {
            return engine::Color4B{255, 255, 255, 255};
        });
    }
    void TearDown() override
    {
        // Otherwise scenes, bridge handlers and preferences of this test would reach the next one.
        engine::Director::instance().popToNothing();
        engine::HostBridge::unregisterAll();
        engine::UserDefault::instance().clear();
    }

    HostOptions headless(long frames)
    {
        HostOptions options;
        options.headless = true;
        options.width = 64;
        options.height = 48;
        options.frames = frames;
        options.resourcesDir = m_temp.file("res");
        // Not created here: a start has to make the data folder itself.
        options.dataDir = m_temp.file("data");
        return options;
    }
    int run(const HostOptions& options)
    {
        // Clears the scenes of an earlier run, as one test calls this several times.
        engine::Director::instance().popToNothing();
        return DesktopHost(options).run(m_app, [] {
            // A fixed step, independent of the clock. The callback always asks to go on, so the
            // frame limit in the options is what ends the run.
            engine::Director::instance().stepFrame(1.0f / 60);
            return true;
        });
    }

    TempFolder m_temp;
    SquareApplication m_app;
};

TEST_F(DesktopHostTest, HeadlessRunStepsItsFramesAndWritesTheLastOne)
{
    HostOptions options = headless(30);
    options.screenshot = m_temp.file("shot.png");
    // The director counts across all runs in the process, so only the difference belongs to this
    // one.
    const long long before = engine::Director::instance().frameCount();
    EXPECT_EQ(run(options), 0);
    EXPECT_EQ(engine::Director::instance().frameCount() - before, 30);
    EXPECT_EQ(m_app.launches, 1);
    EXPECT_EQ(m_app.databaseAtLaunch, m_temp.file("data/stonewatch.db"));
    EXPECT_EQ(TempFolder::read(m_temp.file("data/stonewatch.db")), TempFolder::read(m_temp.file("res/db/stonewatch.db")));

    const auto shot = picture_file::read(options.screenshot);
    ASSERT_EQ(shot.width, 64);
    ASSERT_EQ(shot.height, 48);
    // Picture rows count from the top, the scene from the bottom: row 47 - 5 = 42 lies 5 above the
    // lowest row, inside the square. The point (20, 20) is outside it on both axes and shows the
    // black background.
    EXPECT_EQ(shot.at(5, 47 - 5), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(shot.at(20, 20), (engine::Color4B{0, 0, 0, 255}));
}

TEST_F(DesktopHostTest, ALaterStartKeepsThePlayersDatabase)
{
    std::filesystem::create_directories(m_temp.path() / "data");
    // Not a real database, which does no harm here: the application only asks for its path. The
    // text must survive unchanged.
    TempFolder::write(m_temp.file("data/stonewatch.db"), "stage 12");
    EXPECT_EQ(run(headless(1)), 0);
    EXPECT_EQ(TempFolder::read(m_temp.file("data/stonewatch.db")), "stage 12");
}

TEST_F(DesktopHostTest, BadFoldersStopBeforeTheGameWithStatusTwo)
{
    TempFolder::write(m_temp.file("a-file"), "");
    std::filesystem::create_directories(m_temp.path() / "empty");
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and receive the temporary folder
        // as an argument.
        void (*spoil)(HostOptions&, const TempFolder&);
    };
    const Case cases[] = {
        {"resources without the game", [](HostOptions& o, const TempFolder& t) { o.resourcesDir = t.file("empty"); }},
        {"resources that do not exist", [](HostOptions& o, const TempFolder& t) { o.resourcesDir = t.file("nowhere"); }},
        {"data folder below a file", [](HostOptions& o, const TempFolder& t) { o.dataDir = t.file("a-file/data"); }},
        {"screenshot into a missing folder", [](HostOptions& o, const TempFolder& t) { o.screenshot = t.file("no/shot.png"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from good options and spoils a single one, so the status can only come
        // from that.
        HostOptions options = headless(1);
        c.spoil(options, m_temp);
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(options), 2);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    }
    EXPECT_EQ(m_app.launches, 0);
    // The resources and the screenshot folder are checked before the data folder is made, so a
    // refused start leaves no trace.
    EXPECT_FALSE(std::filesystem::exists(m_temp.path() / "data"));
}

TEST_F(DesktopHostTest, AStartThatThrowsStillFreesItsFrameAndClosesTheRenderer)
{
    m_app.failAtLaunch = true;
    // The host does not turn the exception into a status; it cleans up and lets it pass to the
    // caller.
    EXPECT_THROW(run(headless(1)), std::runtime_error);
    EXPECT_EQ(Record::alive, 0);
    EXPECT_FALSE(engine::Director::instance().isInitialized());
}

} // namespace
