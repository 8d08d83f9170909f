/*
 * Gives upgrade scene tests a private copy of the game database and drives the scenes through
 * stepped frames and simulated touches. SetUp copies the packaged file into the test's data folder
 * and answers the host's getDBFile call with that path, so the SQL of execute and queryInt works
 * on the file the game is told to open. The start and runningLayer methods find the layer to act
 * on, the button lookups pick a child of its scroll container, and reveal pages to that child so
 * it can be tapped.
 */
#include "UpgradeSceneTest.h"

#include <filesystem>

#include <sqlite3.h>

#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/services/HostBridge.h"
#include "battle/LevelLoader.h"
#include "menus/MenuContainer.h"
#include "menus/MenuManager.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"
#include "upgrade/SkillMenuButton.h"
#include "upgrade/TurretMenuButton.h"
#include "upgrade/UpgradeScene.h"

namespace fs = std::filesystem;

namespace {

fs::path databasePath(const fs::path& dataDir)
{
    return dataDir / "stonewatch.db";
}

} // namespace

void UpgradeSceneTest::SetUp()
{
    HeadlessTest::SetUp();
    const fs::path db = databasePath(dataDir());
    // Copying without an overwrite option throws if the target exists, so the data folder must not
    // hold a database yet.
    fs::copy_file(fs::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", db);
    // Registered before the managers start, so that one asking for the path gets the copy. The
    // lambda holds the path by value because it stays registered after SetUp returns.
    engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                       [db] { return engine::HostValue(db.string()); });
    SettingsManager::initialize();
    GlobalUtility::initialize();
    GlobalUtility::initScreenSize();
    GlobalUtility::initByDeviceType();
    SoundManager::initialize();
    ResourceContainer::initialize();
    DBManager::initialize();
    // The play button starts a battle, which needs the panels and the waves.
    MenuManager::initialize();
    // An earlier test in the same process may have initialised the loader, so it is shut down
    // before it is started again.
    LevelLoader::shutdown();
    LevelLoader::initialize();
    // The director may have been made again at another size, with empty caches.
    SpriteUtility::currentPlist.clear();
    MenuContainer::reset();
}

void UpgradeSceneTest::TearDown()
{
    // Scenes are dropped first, while everything the base fixture set up is still there.
    engine::Director::instance().popToNothing();
    HeadlessTest::TearDown();
}

void UpgradeSceneTest::execute(const std::string& sql) const
{
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error here instead of a new, empty database.
    ASSERT_EQ(sqlite3_open_v2(databasePath(dataDir()).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Returns the first column of the first row, or -1 when the query fails or finds no row; a stored
// -1 looks the same, and an SQL NULL reads as 0. The checks are EXPECT because ASSERT cannot be
// used in a function that returns a value.
int UpgradeSceneTest::queryInt(const std::string& sql) const
{
    sqlite3* db = nullptr;
    int value = -1;
    EXPECT_EQ(sqlite3_open_v2(databasePath(dataDir()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    if (statement && sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
    // The statement must be finalized before the close, which otherwise refuses with a busy
    // result.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

engine::Node* UpgradeSceneTest::start(engine::Scene* scene)
{
    engine::Director::instance().runWithScene(scene);
    stepFrames(1);
    return scene->getChildren().empty() ? nullptr : scene->getChildren().front().get();
}

// The frame is stepped before the director is asked, so a scene change requested by the last tap
// can take effect.
engine::Node* UpgradeSceneTest::runningLayer()
{
    stepFrames(1);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
}

// Moves in equal parts with a frame after each: from x 0 to 100 in 4 steps it passes 25, 50, 75
// and 100. The finger then rests for three frames before lifting, so the drag ends at a standstill
// and not as a flick.
void UpgradeSceneTest::drag(engine::Vec2 from, engine::Vec2 to, int steps)
{
    touchBegin(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        touchMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        stepFrames(1);
    }
    touchMove(to);
    stepFrames(3);
    touchEnd(to);
}

void UpgradeSceneTest::reveal(UpgradeScene* scene, const engine::Node* node)
{
    ASSERT_NE(node, nullptr);
    engine::ScrollView* view = scene->getScrollView();
    // Page by page with the arrows, as a player would, until the whole of `node` shows.
    for (int page = 0; page < 10; ++page) {
        // The offset turns negative as the view moves right. With a view 300 wide, a node at 500
        // that is 80 wide ends at 580 and needs a page on; at offset -300 it spans 200 to 280 and
        // the search stops.
        const float left = node->getPosition().x + view->getContentOffset().x;
        if (left < 0) {
            tap(scene->getPageBackItem());
        } else if (left + node->getContentSize().width > view->getViewSize().width) {
            tap(scene->getPageOnItem());
        } else {
            return;
        }
        // Gives the page turn time to finish before the offset is read again.
        stepFrames(30);
    }
    FAIL() << "the arrows never brought the node into view";
}

SkillMenuButton* UpgradeSceneTest::skillButton(UpgradeScene* scene, int id) const
{
    for (const auto& child : scene->getContainer()->getChildren()) {
        auto* button = dynamic_cast<SkillMenuButton*>(child.get());
        if (button && button->getDBSkill().getId() == id) return button;
    }
    return nullptr;
}

// Skill and turret ids overlap, 0 and 4 being used for both, so the cast to the button type
// matters as much as the id. Returns null when no card matches.
TurretMenuButton* UpgradeSceneTest::turretButton(UpgradeScene* scene, int id) const
{
    for (const auto& child : scene->getContainer()->getChildren()) {
        auto* button = dynamic_cast<TurretMenuButton*>(child.get());
        if (button && button->getDBTurret().getId() == id) return button;
    }
    return nullptr;
}
