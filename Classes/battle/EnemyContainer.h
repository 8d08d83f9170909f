#pragma once

#include <vector>

#include "battle/Enemy.h"
#include "engine/core/Ref.h"

/// The enemies on the battlefield, in order of entry; one list per stage.
class EnemyContainer {
public:
    static void initialize();
    static void cleanup();
    static void add(Enemy* enemy);
    static void remove(Enemy* enemy);
    static const std::vector<engine::Ref<Enemy>>& all();

private:
    static std::vector<engine::Ref<Enemy>> mEnemies;
};
