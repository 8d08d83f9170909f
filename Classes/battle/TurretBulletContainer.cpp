#include "battle/TurretBulletContainer.h"

#include <algorithm>

std::vector<engine::Ref<Bullet>> TurretBulletContainer::mBullets;

void TurretBulletContainer::initialize()
{
    mBullets.clear();
}

void TurretBulletContainer::cleanup()
{
    mBullets.clear();
}

void TurretBulletContainer::add(Bullet* bullet)
{
    mBullets.emplace_back(bullet);
}

void TurretBulletContainer::remove(Bullet* bullet)
{
    std::erase(mBullets, engine::Ref<Bullet>(bullet));
}

const std::vector<engine::Ref<Bullet>>& TurretBulletContainer::all()
{
    return mBullets;
}
