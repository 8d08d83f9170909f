#include "battle/EnemyContainer.h"

#include <algorithm>

std::vector<engine::Ref<Enemy>> EnemyContainer::mEnemies;

void EnemyContainer::initialize()
{
    mEnemies.clear();
}

void EnemyContainer::cleanup()
{
    mEnemies.clear();
}

void EnemyContainer::add(Enemy* enemy)
{
    mEnemies.emplace_back(enemy);
}

void EnemyContainer::remove(Enemy* enemy)
{
    std::erase(mEnemies, engine::Ref<Enemy>(enemy));
}

const std::vector<engine::Ref<Enemy>>& EnemyContainer::all()
{
    return mEnemies;
}
