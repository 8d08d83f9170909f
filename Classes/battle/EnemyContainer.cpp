/*
 * Passes calls on to the current battle world's enemy list; with no world, adding and removing do
 * nothing and the list is empty.
 */
#include "battle/EnemyContainer.h"

#include "battle/BattleWorld.h"

void EnemyContainer::add(Enemy* enemy)
{
    if (BattleWorld* world = BattleWorld::current()) world->addEnemy(enemy);
}

void EnemyContainer::remove(Enemy* enemy)
{
    if (BattleWorld* world = BattleWorld::current()) world->removeEnemy(enemy);
}

const std::vector<engine::Ref<Enemy>>& EnemyContainer::all()
{
    // Static, so the returned reference outlives the call.
    static const std::vector<engine::Ref<Enemy>> kNone;
    BattleWorld* world = BattleWorld::current();
    return world ? world->getEnemies() : kNone;
}
