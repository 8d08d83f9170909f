#include "BattleStage.h"

#include <cstdlib>
#include <filesystem>

#include "battle/EnemyContainer.h"
#include "battle/GameScene.h"
#include "battle/LevelLoader.h"
#include "battle/Wall.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HostBridge.h"
#include "engine/services/UserDefault.h"
#include "menus/MenuManager.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"

namespace battle_stage {

namespace {

constexpr std::uint32_t kSeed = 5;

GameScene* running()
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene ? static_cast<GameScene*>(scene->getChildren().front().get()) : nullptr;
}

void mendWall()
{
    Wall* wall = running()->getWall();
    wall->setEnergyLeft(wall->getEnergy());
}

void storeProgress(int stage)
{
    DBStatus* status = DBManager::fetchStatus();
    status->setLevel(stage);
    DBManager::saveStatus(status);
    DBSkill* damage = DBManager::fetchSkillById(SkillTurretDamage);
    damage->setValue(0);
    DBManager::saveSkill(damage);
}

} // namespace

void startGame()
{
    engine::Director& director = engine::Director::instance();
    if (director.isInitialized()) return;
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::FileUtils::setResourceRoot(STONEWATCH_RESOURCES_DIR);
    const auto folder = std::filesystem::temp_directory_path() / "stonewatch-bench-battle";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto database = folder / "stonewatch.db";
    std::filesystem::copy_file(std::filesystem::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", database);
    engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                       [database] { return engine::HostValue(database.string()); });
    engine::UserDefault::instance().setFilePath((folder / "preferences.xml").string());

    engine::DirectorConfig config;
    config.width = 1280;
    config.height = 720;
    config.headless = true;
    if (!director.init(config)) std::abort();
    SettingsManager::initialize();
    GlobalUtility::initialize();
    SoundManager::initialize();
    ResourceContainer::initialize();
    DBManager::initialize();
    MenuManager::initialize();
    LevelLoader::initialize();
}

GameScene* startStage(int stage, float walkInSeconds)
{
    startGame();
    engine::Director& director = engine::Director::instance();
    storeProgress(stage);
    // A stage met later in play: the first battle's hints would show in the first run only.
    SettingsManager::setPrefsById(PrefFirstPlay, false);
    GlobalUtility::seedRandom(kSeed);
    director.setDrawingEnabled(false);
    director.popToNothing();
    director.runWithScene(GameScene::scene());
    director.stepFrame(kFrame);
    director.getTouchDispatcher().dispatch(engine::TouchPhase::Began, 0, {1000, 400});
    for (int frame = 0; frame < int(walkInSeconds / kFrame); ++frame) stepFrame();
    return running();
}

void stepFrame()
{
    engine::Director::instance().stepFrame(kFrame);
    mendWall();
}

int enemiesAlive()
{
    return int(EnemyContainer::all().size());
}

} // namespace battle_stage
