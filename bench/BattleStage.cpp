/*
 * Sets up a repeatable battle and steps it frame by frame. startStage stores the progress, seeds
 * the random numbers, replaces the scene and runs the walk-in. It has to come before stepFrame,
 * whose wall mending needs a running battle.
 */
#include "BattleStage.h"

#include <cstdint>

#include "BenchSetup.h"
#include "battle/EnemyContainer.h"
#include "battle/GameScene.h"
#include "battle/Wall.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "shell/GlobalUtility.h"

namespace battle_stage {

namespace {

constexpr std::uint32_t kSeed = 5;

GameScene* running()
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // Relies on the GameScene being the scene's first child.
    return scene ? static_cast<GameScene*>(scene->getChildren().front().get()) : nullptr;
}

void mendWall()
{
    Wall* wall = running()->getWall();
    wall->setEnergyLeft(wall->getEnergy());
}

void storeProgress(int stage)
{
    std::optional<DBStatus> status = DBManager::fetchStatus();
    status->setLevel(stage);
    DBManager::saveStatus(*status);
    std::optional<DBSkill> damage = DBManager::fetchSkillById(SkillTurretDamage);
    damage->setValue(0);
    DBManager::saveSkill(*damage);
}

} // namespace

GameScene* startStage(int stage, float walkInSeconds)
{
    bench_setup::startGame();
    engine::Director& director = engine::Director::instance();
    // Stored and seeded before the scene is made, so its construction already starts from the
    // fixed state.
    storeProgress(stage);
    GlobalUtility::seedRandom(kSeed);
    // Nothing here turns drawing back on afterwards.
    director.setDrawingEnabled(false);
    director.popToNothing();
    director.runWithScene(GameScene::scene());
    director.stepFrame(kFrame);
    director.getTouchDispatcher().dispatch(engine::TouchPhase::Began, 0, {1000, 400});
    // Cut to whole frames: 0.04 seconds gives 2 steps.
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
