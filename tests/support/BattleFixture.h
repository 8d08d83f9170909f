#pragma once

#include "db/DBSkillId.h"
#include "support/HeadlessFixture.h"

class GameScene;

/// A headless battle on a fresh copy of the packaged progress database, with every manager
/// the launch sets up. Tweak the stored progress first, then start the battle.
class BattleTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Stores `stage` as the stage the next battle plays.
    void setStoredStage(int stage);
    /// Stores `value` as the value of skill `id`.
    void setSkillValue(DBSkillId id, int value);
    /// Runs a new battle scene and one frame of it; the battle layer.
    GameScene* startBattle();
};
