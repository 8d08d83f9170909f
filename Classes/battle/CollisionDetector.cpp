#include "battle/CollisionDetector.h"

#include <algorithm>
#include <vector>

#include "battle/EnemyContainer.h"
#include "battle/GameScene.h"
#include "battle/TurretBulletContainer.h"

namespace {

template <typename T>
bool contains(const std::vector<engine::Ref<T>>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

void CollisionDetector::initialize(GameScene* scene)
{
    TurretBulletContainer::initialize();
    EnemyContainer::initialize();
    scene->schedule(kScheduleKey, checkTurretBulletEnemy, 0);
}

void CollisionDetector::checkTurretBulletEnemy(float)
{
    // Copies: damage may end the stage, and removals wait for the end of the walk.
    const std::vector<engine::Ref<Bullet>> bullets = TurretBulletContainer::all();
    const std::vector<engine::Ref<Enemy>> enemies = EnemyContainer::all();
    std::vector<engine::Ref<Bullet>> hitBullets;
    std::vector<engine::Ref<Enemy>> destroyedEnemies;

    for (const auto& bullet : bullets) {
        if (contains(hitBullets, bullet.get())) continue;
        for (const auto& enemy : enemies) {
            if (contains(destroyedEnemies, enemy.get()) || !bullet->collidesWith(enemy)) continue;
            if (enemy->makeDamage(bullet->getDamage())) destroyedEnemies.push_back(enemy);
            hitBullets.push_back(bullet);
            break;
        }
    }
    for (const auto& bullet : hitBullets) {
        TurretBulletContainer::remove(bullet);
        bullet->removeFromParentAndCleanup(true);
    }
    for (const auto& enemy : destroyedEnemies) {
        enemy->showExplosion();
        EnemyContainer::remove(enemy);
    }
}

void CollisionDetector::cleanup()
{
    TurretBulletContainer::cleanup();
    EnemyContainer::cleanup();
}
