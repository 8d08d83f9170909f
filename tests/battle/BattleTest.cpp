/*
 * Prepares the state a battle test needs, then offers helpers that store progress, start a stage
 * and put enemies on its field. SetUp copies the database and brings up the managers. Status and
 * skill values are stored before startBattle, which creates the scene, runs it for one frame and
 * empties it. The enemy helpers and the layer counts go through m_scene, so they need a started
 * battle.
 */
#include "BattleTest.h"

#include <filesystem>

#include "battle/CollisionDetector.h"
#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "battle/LevelLoader.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/HostBridge.h"
#include "menus/MenuManager.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"

void BattleTest::SetUp()
{
    HeadlessTest::SetUp();
    const std::filesystem::path database = dataDir() / "stonewatch.db";
    // Without an overwrite option copy_file throws when the target exists, so the data folder must
    // not hold a database yet.
    std::filesystem::copy_file(std::filesystem::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db", database);
    // Registered before DBManager starts, so that the path of this test's copy is there to be
    // asked for. The lambda holds its own copy of the path because it outlives SetUp.
    engine::HostBridge::registerMethod("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
                                       [database] { return engine::HostValue(database.string()); });
    DBManager::initialize();
    GlobalUtility::initialize();
    ResourceContainer::initialize();
    MenuManager::initialize();
    LevelLoader::initialize();
}

void BattleTest::TearDown()
{
    // The running scene owns the battle, so the pointer is dropped before the base class tears the
    // engine down.
    m_scene = nullptr;
    HeadlessTest::TearDown();
}

void BattleTest::storeStatus(int stage, int coins)
{
    DBStatus* status = DBManager::fetchStatus();
    status->setLevel(stage);
    status->setCoins(coins);
    DBManager::saveStatus(status);
}

void BattleTest::storeSkillValue(DBSkillId id, int value)
{
    DBSkill* skill = DBManager::fetchSkillById(id);
    skill->setValue(value);
    DBManager::saveSkill(skill);
}

int BattleTest::storedStage() { return DBManager::fetchStatus()->getLevel(); }
int BattleTest::storedCoins() { return DBManager::fetchStatus()->getCoins(); }

GameScene* BattleTest::startBattle()
{
    engine::Scene* root = engine::Scene::create();
    m_scene = GameScene::create();
    root->addChild(m_scene);
    engine::Director::instance().runWithScene(root);
    stepFrames(1);

    // The stage's own waves would walk into the tests' shots.
    m_scene->unscheduleAllSelectors();
    // The loop walks a copy of the list, whose Refs keep the enemies alive and the iteration valid
    // while they leave the scene.
    for (const auto& enemy : std::vector<engine::Ref<Enemy>>(EnemyContainer::all()))
        enemy->removeFromParentAndCleanup(true);
    engine::Node* enemies = m_scene->getLayer(LayerEnemy);
    for (const auto& subLayer : enemies->getChildren()) subLayer->removeAllChildrenWithCleanup(true);
    // Comes after unscheduleAllSelectors, which would otherwise take the hit test's timer away
    // with the wave timers.
    CollisionDetector::initialize(m_scene);
    return m_scene;
}

engine::Ref<EnemyData> BattleTest::kind(float energy, int coins, float moveTime, float fireDelay)
{
    engine::Ref<EnemyData> data = EnemyData::create();
    data->release(); // create() hands over one reference; the Ref keeps its own
    data->setName("soldier");
    data->setEnergy(energy);
    data->setCoins(coins);
    data->setMoveTime(moveTime);
    data->setFireDelay(fireDelay);
    data->setDistance(0.5f);
    data->setWidth(36);
    data->setHeight(44);
    engine::Ref<BulletData> bullet = BulletData::create();
    bullet->release();
    bullet->setDamage(4);
    bullet->setMoveTime(2);
    bullet->setWidth(12);
    bullet->setHeight(6);
    data->setBulletData(bullet);
    return data;
}

Enemy* BattleTest::releaseEnemy(EnemyData* data, float laneY, float targetX)
{
    Enemy* enemy = Enemy::create(m_scene, laneY, targetX, data);
    enemy->runAction();
    EnemyContainer::add(enemy);
    return enemy;
}

Enemy* BattleTest::placeEnemy(EnemyData* data, engine::Vec2 position)
{
    Enemy* enemy = Enemy::create(m_scene, position.y, position.x, data);
    // The enemy is attached by hand and runAction is left out, which is why it stands still.
    m_scene->addChildByTag(LayerEnemy, EnemyLayerBody, enemy);
    enemy->setPosition(position);
    EnemyContainer::add(enemy);
    return enemy;
}

std::size_t BattleTest::layerSize(int tag) const
{
    return m_scene->getLayer(tag)->getChildrenCount();
}

std::size_t BattleTest::enemySubLayerSize(int subTag) const
{
    return m_scene->getLayer(LayerEnemy)->getChildByTag(subTag)->getChildrenCount();
}
