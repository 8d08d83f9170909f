/*
 * Runs battles on a private copy of the packaged progress database, so stored progress can be
 * changed without touching the original. The copy's path is registered with the host bridge before
 * the managers start. Tests then change the stored stage or skills, and startBattle() comes last,
 * because the scene is built from what is stored.
 */
#include "support/BattleFixture.h"

#include <filesystem>

#include "battle/GameScene.h"
#include "battle/LevelLoader.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/HostBridge.h"
#include "menus/MenuManager.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"

void BattleTest::SetUp()
{
    HeadlessTest::SetUp();
    const auto database = dataDir() / "stonewatch.db";
    std::filesystem::copy_file(std::filesystem::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", database);
    engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                       [database] { return engine::HostValue(database.string()); });
    SettingsManager::initialize();
    GlobalUtility::initialize();
    // The director may have been made again at another size, with empty caches.
    GlobalUtility::initScreenSize();
    // With the old name kept, initPlist would skip a sheet whose frames are no longer cached.
    SpriteUtility::currentPlist.clear();
    GlobalUtility::seedRandom(7);
    SoundManager::initialize();
    ResourceContainer::initialize();
    DBManager::initialize();
    MenuManager::initialize();
    LevelLoader::shutdown(); // a test may have given it other kinds
    LevelLoader::initialize();
}

void BattleTest::TearDown()
{
    engine::Director::instance().popToNothing();
    HeadlessTest::TearDown();
}

void BattleTest::setStoredStage(int stage)
{
    std::optional<DBStatus> status = DBManager::fetchStatus();
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_NE(status, std::nullopt);
    status->setLevel(stage);
    DBManager::saveStatus(*status);
}

void BattleTest::setSkillValue(DBSkillId id, int value)
{
    std::optional<DBSkill> skill = DBManager::fetchSkillById(id);
    ASSERT_NE(skill, std::nullopt);
    skill->setValue(value);
    DBManager::saveSkill(*skill);
}

GameScene* BattleTest::startBattle()
{
    engine::Scene* scene = GameScene::scene();
    engine::Director::instance().runWithScene(scene);
    stepFrames(1);
    // The cast is unchecked and relies on the battle layer being the scene's first child.
    return static_cast<GameScene*>(scene->getChildren().front().get());
}
