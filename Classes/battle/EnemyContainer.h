#pragma once

#include <vector>

#include "battle/Enemy.h"
#include "engine/core/Ref.h"

/// The enemies on the battlefield, in order of entry: the current stage's list, kept by its
/// world. Empty between stages.
class EnemyContainer {
public:
    static void add(Enemy* enemy);
    static void remove(Enemy* enemy);
    static const std::vector<engine::Ref<Enemy>>& all();
};
