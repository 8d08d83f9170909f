/*
 * Schedules a zero-interval tick that looks the current world up afresh, so a tick between stages
 * does nothing.
 */
#include "battle/CollisionDetector.h"

#include "battle/BattleWorld.h"
#include "engine/scene/Node.h"

void CollisionDetector::initialize(BattleWorld* world)
{
    world->timerHost()->schedule(kScheduleKey, checkTurretBulletEnemy, 0);
}

void CollisionDetector::checkTurretBulletEnemy(float)
{
    if (BattleWorld* world = BattleWorld::current()) world->checkTurretBulletEnemy();
}
