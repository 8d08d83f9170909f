// The human player's hand against enemies held still or walked by the test: its reaction
// time, its aim, its rests and its hesitation with spells, all from its seed.
#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "autoplay/HumanHand.h"
#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "engine/runtime/Director.h"
#include "shell/GlobalUtility.h"
#include "support/BattleFixture.h"

namespace {

// The tests pass the time in themselves, one sixtieth of a second a step, so results do not depend
// on the machine's speed.
constexpr double kFrame = 1.0 / 60;

// Treats the position as the corner with the lowest coordinates, so half the size leads to the
// middle.
engine::Vec2 centreOf(const Enemy* enemy)
{
    return enemy->getPosition() + engine::Vec2(enemy->getContentSize().width / 2, enemy->getContentSize().height / 2);
}

class HumanHandTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        startBattle();
        engine::Director::instance().setDrawingEnabled(false);
        stepSeconds(3); // the first group is out
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_GE(EnemyContainer::all().size(), 2u);
        first = EnemyContainer::all()[0];
        second = EnemyContainer::all()[1];
        // Running actions would keep moving the enemies away from the places set below.
        for (Enemy* enemy : {first, second}) enemy->stopAllActions();
        const float w = GlobalUtility::screenWidth(), h = GlobalUtility::screenHeight();
        // Far apart on both axes, so that the enemy nearer to the finger tells which one it is
        // aimed at.
        first->setPosition({w * 0.3f, h * 0.2f});
        second->setPosition({w * 0.7f, h * 0.7f});
    }

    // Borrowed from EnemyContainer; the fixture does not delete them.
    Enemy* first = nullptr;
    Enemy* second = nullptr;
};

// Up to 0.3 s after the switch the finger must still be at the old target, and from 0.9 s at the
// new one. In between it may be on its way, so nothing is checked.
TEST_F(HumanHandTest, TurnsToANewTargetOnlyAfterItsReactionTimeAndAMove)
{
    HumanHand hand(7);
    double now = 0;
    for (; now < 1; now += kFrame) hand.aim(first, now);
    const double switched = now;
    for (; now < switched + 1.5; now += kFrame) {
        const std::optional<engine::Vec2> finger = hand.aim(second, now);
        if (!finger) continue; // resting
        const bool nearerFirst = finger->distance(centreOf(first)) < finger->distance(centreOf(second));
        if (now < switched + 0.3) {
            EXPECT_TRUE(nearerFirst) << "at " << now - switched << " s";
        } else if (now > switched + 0.9) {
            EXPECT_FALSE(nearerFirst) << "at " << now - switched << " s";
        }
    }
}

TEST_F(HumanHandTest, HoldsTheFireMostOfTheTimeAndMissesAWalkerByMore)
{
    HumanHand hand(3);
    // `held` and `frames` add up over both calls, while the miss is averaged for each call alone.
    auto meanMiss = [&](float speed, double& held, double& frames) {
        const engine::Vec2 start = first->getPosition();
        double miss = 0;
        int aimed = 0;
        for (double now = 0; now < 300; now += kFrame) {
            // Walks left and comes back, so it stays on the screen.
            const float x = start.x - speed * float(std::fmod(now, 4.0));
            first->setPosition({x, start.y});
            const std::optional<engine::Vec2> finger = hand.aim(first, now);
            ++frames;
            if (!finger) continue;
            ++held;
            // The walker jumps back every 4 s, and the hand needs time to catch up, so the first
            // second of each round is left out of the mean.
            if (std::fmod(now, 4.0) > 1) { // past the jump back
                miss += finger->distance(centreOf(first));
                ++aimed;
            }
        }
        first->setPosition(start);
        // The next call starts its clock at 0 again, so the hand must not keep times from this
        // one.
        hand.reset();
        return miss / aimed;
    };
    double held = 0, frames = 0;
    const double still = meanMiss(0, held, frames);
    const double walking = meanMiss(GlobalUtility::applyDimension(60), held, frames);
    // Taken over two runs of 300 s, about 36000 frames, so chance moves the share of 0.8 very
    // little.
    EXPECT_NEAR(held / frames, 0.8, 0.05);
    EXPECT_GT(still, GlobalUtility::applyDimension(5));
    EXPECT_LT(still, GlobalUtility::applyDimension(25));
    EXPECT_GT(walking, still * 1.5);
}

TEST_F(HumanHandTest, CastsASpellOneToTwoSecondsAfterItHelpsOrLetsTheChancePass)
{
    HumanHand hand(11);
    int cast = 0, chances = 0;
    double now = 0;
    // Each chance is 2.5 s of help followed by 5 s without. Only the first cast counts, as castNow
    // is not asked again during that chance.
    for (; chances < 200; ++chances) {
        const double helpsFrom = now;
        std::optional<double> castAt;
        for (; now < helpsFrom + 2.5; now += kFrame)
            if (!castAt && hand.castNow(0, true, now)) castAt = now - helpsFrom;
        if (castAt) {
            ++cast;
            EXPECT_GE(*castAt, 1.0);
            // Time is seen only once a frame, so a cast due at 2 s may show up one frame later.
            EXPECT_LE(*castAt, 2.0 + kFrame);
        }
        // The help ends; a chance let pass keeps the spell out of mind for a while.
        for (const double end = now + 5; now < end; now += kFrame) EXPECT_FALSE(hand.castNow(0, false, now));
    }
    // Allows 130 to 170 casts in the 200 chances.
    EXPECT_NEAR(double(cast) / chances, 0.75, 0.1);
}

TEST_F(HumanHandTest, TheSameSeedMissesTheSameWay)
{
    // A new hand for each run, with a change of target at 10 s, so the comparison covers the
    // reaction as well as the aim. Rests are stored as empty entries and must match too.
    auto run = [this](std::uint32_t seed) {
        HumanHand hand(seed);
        std::vector<std::optional<engine::Vec2>> fingers;
        for (double now = 0; now < 20; now += kFrame) fingers.push_back(hand.aim(now < 10 ? first : second, now));
        return fingers;
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

} // namespace
