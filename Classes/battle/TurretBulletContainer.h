#pragma once

#include <vector>

#include "battle/Bullet.h"
#include "engine/core/Ref.h"

/// The turret bullets in flight, in firing order: the current stage's list, kept by its
/// world. Empty between stages.
class TurretBulletContainer {
public:
    static void add(Bullet* bullet);
    /// Ends the bullet's flight: it leaves the list and its layer.
    static void remove(Bullet* bullet);
    static const std::vector<engine::Ref<Bullet>>& all();
};
