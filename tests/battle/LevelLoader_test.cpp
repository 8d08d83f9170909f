/*
 * Checks how a stage's waves are built and when they are sent in. The tests store a stage, start a
 * battle, and read the waves back from the shared loader, which the battle fills as it starts.
 * Where several stages are tried in one test, each battle is popped and the pool drained before
 * the next. The boss data is compared without a battle, and the timing test counts frames around
 * the moment the second wave is due.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "battle/EnemyContainer.h"
#include "battle/EnemyLoader.h"
#include "battle/LevelLoader.h"
#include "engine/runtime/Director.h"
#include "support/BattleFixture.h"
#include "utils/Rectangle.h"
#include "utils/SpriteBar.h"

namespace {

class LevelLoaderTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        engine::Director::instance().setDrawingEnabled(false); // rules only: nothing is looked at
    }

    // Looks the shared pointer up on each call, so it also follows a loader that a test has put in
    // its place.
    const LevelLoader& loader() const { return *LevelLoader::mLevelLoader; }

    std::vector<int> groupSizes(const LevelLoader::Wave& wave) const
    {
        std::vector<int> sizes;
        for (const auto& group : wave) sizes.push_back(int(group.size()));
        return sizes;
    }

    // The filled share of the status bar, from 0 to 1, taken from the width of the fill's sprite
    // rectangle.
    float progress() const
    {
        const SpriteBar* bar = loader().getStatusBar();
        return bar->getFill()->getRect().size.width / bar->getFullWidth();
    }
};

// A set keeps equal heights once, so the sizes match only when no two enemies of the group share a
// lane.
bool lanesDiffer(const LevelLoader::Group& group)
{
    std::set<float> lanes;
    for (const auto& enemy : group) lanes.insert(enemy->getPosition().y);
    return lanes.size() == group.size();
}

} // namespace

TEST_F(LevelLoaderTest, WavesOfAStage)
{
    struct Row {
        int stage;
        std::vector<int> groups; // sizes of the groups of every ordinary wave
        int bosses;
    };
    const Row rows[] = {
        {1, {2}, 0},
        {3, {3}, 1},
        {12, {5, 3}, 1},
    };
    for (const Row& row : rows) {
        setStoredStage(row.stage);
        startBattle();
        const auto& waves = loader().getWaves();
        // One wave per kind of the first stage + 6 kinds of the file.
        const std::size_t expected = std::min(std::size_t(row.stage) + 6, loader().getKinds().size());
        // Bosses come in one extra wave at the very end, which is left out of the count of
        // ordinary ones.
        const std::size_t ordinary = row.bosses ? waves.size() - 1 : waves.size();
        EXPECT_EQ(ordinary, expected) << "stage " << row.stage;
        int perWave = 0;
        for (int size : row.groups) perWave += size;
        for (std::size_t w = 0; w < ordinary; ++w) {
            EXPECT_EQ(groupSizes(waves[w]), row.groups) << "stage " << row.stage << " wave " << w;
            for (const auto& group : waves[w]) {
                EXPECT_TRUE(lanesDiffer(group)) << "stage " << row.stage;
                for (const auto& enemy : group) EXPECT_FALSE(enemy->isBoss());
            }
        }
        if (row.bosses) {
            ASSERT_EQ(waves.back().size(), 1u);
            EXPECT_EQ(int(waves.back()[0].size()), row.bosses);
            for (const auto& boss : waves.back()[0]) EXPECT_TRUE(boss->isBoss()) << "stage " << row.stage;
        }
        // Stage 12 has groups of 5 and 3, so its total is 8 for each ordinary wave plus 1 boss.
        EXPECT_EQ(LevelLoader::totalEnemies(), int(expected) * perWave + row.bosses) << "stage " << row.stage;
        // The first wave has already gone out when the battle starts, so one wave's share is
        // missing from the bar: with seven waves it stands at 6/7.
        EXPECT_NEAR(progress(), float(waves.size() - 1) / float(waves.size()), 1e-4) << "stage " << row.stage;
        engine::Director::instance().popToNothing();
        engine::AutoreleasePool::drain();
    }
}

TEST_F(LevelLoaderTest, WithFewKindsEveryStageUsesThemAll)
{
    engine::Ref<EnemyLoader> file = EnemyLoader::create();
    // A reference into the parsed file, which the Ref above keeps alive while the first four kinds
    // are copied out of it.
    const LevelLoader::Kinds& all = file->parse();
    ASSERT_GE(all.size(), 4u);
    LevelLoader::shutdown();
    LevelLoader::mLevelLoader =
        engine::createAutoreleased<LevelLoader>(LevelLoader::Kinds(all.begin(), all.begin() + 4), file->getBossEnemyData());
    // With four kinds, even stage 1 is cut short: it would take 1 + 6 = 7 waves, and stage 10
    // would take 16.
    for (int stage : {1, 2, 10}) {
        setStoredStage(stage);
        startBattle();
        EXPECT_EQ(loader().getWaves().size(), 4u) << "stage " << stage;
        engine::Director::instance().popToNothing();
        engine::AutoreleasePool::drain();
    }
}

TEST_F(LevelLoaderTest, EachWaveHasItsOwnKind)
{
    setStoredStage(1);
    startBattle();
    std::set<std::string> kinds;
    // The first enemy speaks for its wave. Two waves of the same kind would leave fewer names than
    // waves.
    for (const auto& wave : loader().getWaves()) kinds.insert(wave[0][0]->getData()->getName());
    EXPECT_EQ(kinds.size(), loader().getWaves().size());
}

// Both lists run in step: boss i keeps the name of kind i, and its width and bullet height grow by
// half, while its energy is the same for each boss whatever the kind.
TEST_F(LevelLoaderTest, BossesLookLikeTheirKindHalfAsLargeAgain)
{
    const auto& kinds = loader().getKinds();
    const auto& bosses = loader().getBossKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_TRUE(bosses[i].getIsBoss());
        EXPECT_FALSE(kinds[i].getIsBoss()) << "the kinds themselves are untouched";
        EXPECT_EQ(bosses[i].getName(), kinds[i].getName());
        EXPECT_FLOAT_EQ(bosses[i].getWidth(), kinds[i].getWidth() * 1.5f);
        EXPECT_FLOAT_EQ(bosses[i].getBulletData()->getHeight(), kinds[i].getBulletData()->getHeight() * 1.5f);
        EXPECT_FLOAT_EQ(bosses[i].getEnergy(), bosses[0].getEnergy()) << "the template's numbers";
    }
}

TEST_F(LevelLoaderTest, NextWaveFollowsTheLastGroupAfterTheSpeedSkillsDelay)
{
    struct Row {
        int speed;
        float delay;
    };
    // The delay shrinks as the skill grows, but not in a straight line: the first 80 points take
    // off 1.8 seconds, the last 20 another 0.95.
    const Row rows[] = {{0, 5}, {80, 3.2f}, {100, 2.25f}};
    for (const Row& row : rows) {
        EXPECT_NEAR(LevelLoader::waveDelay(row.speed), row.delay, 1e-4) << row.speed;
        setStoredStage(1); // one group per wave
        setSkillValue(SkillTurretSpeed, row.speed);
        startBattle(); // one frame has run since the first group went in
        EXPECT_EQ(loader().getWaveIndex(), 1);
        // One frame has already passed, so this stops one frame short of the delay. At speed 0
        // that is 1 + 298 = 299 of 300 frames, with only the first pair in; the two frames that
        // follow reach 301, and the second pair must be there.
        stepSeconds(row.delay - 2.0f / 60);
        EXPECT_EQ(EnemyContainer::all().size(), 2u) << "speed " << row.speed;
        stepFrames(2);
        EXPECT_EQ(EnemyContainer::all().size(), 4u) << "speed " << row.speed;
        engine::Director::instance().popToNothing();
        engine::AutoreleasePool::drain();
    }
}
