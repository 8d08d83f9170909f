/*
 * Forwards to the current battle world, which keeps the list; without a world, adding and removing
 * do nothing.
 */
#include "battle/TurretBulletContainer.h"

#include "battle/BattleWorld.h"

void TurretBulletContainer::add(Bullet* bullet)
{
    if (BattleWorld* world = BattleWorld::current()) world->addTurretBullet(bullet);
}

void TurretBulletContainer::remove(Bullet* bullet)
{
    if (BattleWorld* world = BattleWorld::current()) world->removeTurretBullet(bullet);
}

const std::vector<engine::Ref<Bullet>>& TurretBulletContainer::all()
{
    // Static because a reference to it is returned and must outlive the call.
    static const std::vector<engine::Ref<Bullet>> kNone;
    BattleWorld* world = BattleWorld::current();
    return world ? world->getTurretBullets() : kNone;
}
