/*
 * Gives battle tests an emptied stage and the means to fill it. Progress is stored first,
 * startEmptyBattle then clears what the stage brought along, and enemies are added to the scene it
 * remembers in m_scene. The enemy helpers and layer counts therefore need that call before them.
 */
#include "Battlefield.h"

#include "battle/BattleWorld.h"
#include "battle/CollisionDetector.h"
#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "db/DBManager.h"

void BattlefieldTest::storeStatus(std::int64_t stage, std::int64_t coins)
{
    std::optional<DBStatus> status = DBManager::fetchStatus();
    // The optional is used without a test, so a status must already be stored.
    status->setLevel(stage);
    status->setCoins(coins);
    DBManager::saveStatus(*status);
}

std::int64_t BattlefieldTest::storedStage() { return DBManager::fetchStatus()->getLevel(); }
std::int64_t BattlefieldTest::storedCoins() { return DBManager::fetchStatus()->getCoins(); }

GameScene* BattlefieldTest::startEmptyBattle()
{
    m_scene = startBattle();

    // The stage's own waves would walk into the tests' shots.
    m_scene->unscheduleAllSelectors();
    // EnemyContainer::remove changes the list, so the loop runs over a copy. Its Refs also keep
    // each enemy alive until both calls are done.
    for (const auto& enemy : std::vector<engine::Ref<Enemy>>(EnemyContainer::all())) {
        enemy->removeFromParentAndCleanup(true);
        EnemyContainer::remove(enemy);
    }
    engine::Node* enemies = m_scene->getLayer(LayerEnemy);
    for (const auto& subLayer : enemies->getChildren()) subLayer->removeAllChildrenWithCleanup(true);
    // Must follow unscheduleAllSelectors, which clears the scene's timers.
    CollisionDetector::initialize(m_scene->getWorld());
    return m_scene;
}

EnemyData BattlefieldTest::kind(float energy, int coins, float moveTime, float fireDelay)
{
    EnemyData data;
    data.setName("soldier");
    data.setEnergy(energy);
    data.setCoins(coins);
    data.setMoveTime(moveTime);
    data.setFireDelay(fireDelay);
    data.setDistance(0.5f);
    data.setWidth(36);
    data.setHeight(44);
    BulletData bullet;
    // Tests work out the wall's loss from this 4: a wall of 400 loses 4 + 1% of 400 = 8 to one
    // shot.
    bullet.setDamage(4);
    bullet.setMoveTime(2);
    bullet.setWidth(12);
    bullet.setHeight(6);
    data.setBulletData(bullet);
    return data;
}

Enemy* BattlefieldTest::releaseEnemy(const EnemyData& data, float laneY, float targetX)
{
    Enemy* enemy = Enemy::create(m_scene->getWorld(), laneY, targetX, data, m_scene->getWorld()->turretFigures());
    enemy->runAction();
    EnemyContainer::add(enemy);
    return enemy;
}

Enemy* BattlefieldTest::placeEnemy(const EnemyData& data, engine::Vec2 position)
{
    Enemy* enemy = Enemy::create(m_scene->getWorld(), position.y, position.x, data, m_scene->getWorld()->turretFigures());
    m_scene->addChildByTag(LayerEnemy, EnemyLayerBody, enemy);
    // Sets the place directly, since no walk is started that would bring the enemy there.
    enemy->setPosition(position);
    EnemyContainer::add(enemy);
    return enemy;
}

std::size_t BattlefieldTest::layerSize(int tag) const
{
    return m_scene->getLayer(tag)->getChildrenCount();
}

std::size_t BattlefieldTest::enemySubLayerSize(int subTag) const
{
    return m_scene->getLayer(LayerEnemy)->getChildByTag(subTag)->getChildrenCount();
}
