#pragma once

#include <vector>

#include "battle/Bullet.h"
#include "engine/core/Ref.h"

/// The turret bullets in flight, in firing order; one list per stage.
class TurretBulletContainer {
public:
    static void initialize();
    static void cleanup();
    static void add(Bullet* bullet);
    static void remove(Bullet* bullet);
    static const std::vector<engine::Ref<Bullet>>& all();

private:
    static std::vector<engine::Ref<Bullet>> mBullets;
};
