/*
 * Pins the enemy and boss counts at chosen stages, without starting a battle.
 */
#include <gtest/gtest.h>

#include "battle/LevelLoader.h"

TEST(LevelLoaderFigures, EnemiesPerWaveAndBossesByStage)
{
    struct Row {
        int stage;
        int perWave;
        int bosses;
    };
    // The wave sizes fit 2 + stage / 2, capped at 30: stage 55 gives 29, 56 gives 30, and 300
    // stays at 30.
    const Row rows[] = {
        {1, 2, 0},   {2, 3, 0},   {3, 3, 1},   {4, 4, 0},   {12, 8, 1},  {15, 9, 1},
        {18, 11, 2}, {24, 14, 2}, {27, 15, 3}, {55, 29, 0}, {56, 30, 0}, {300, 30, 3},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LevelLoader::enemiesPerWave(row.stage), row.perWave) << "stage " << row.stage;
        EXPECT_EQ(LevelLoader::bossCount(row.stage), row.bosses) << "stage " << row.stage;
    }
}
