/*
 * Plays the spell buttons of a battle through simulated touches and frames, and checks energy,
 * cooldowns, aiming and landing. The fixture shortens the cooldowns first; a test then starts a
 * battle, waits for the opening sweeps and casts. MagicManager is reached through static calls, so
 * its spells are shared state that is replaced by a cleanup and new initialize, or by a replay. A
 * spell fetched before that is no longer the current one, which is why the helpers look spells and
 * buttons up by id each time.
 */
#include <gtest/gtest.h>

#include "battle/BattleWorld.h"
#include "battle/GameScene.h"
#include "battle/Turret.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "magic/Magic.h"
#include "magic/MagicEnergySprite.h"
#include "magic/MagicManager.h"
#include "magic/MagicMenuItem.h"
#include "magic/MagicShield.h"
#include "menus/MenuContainer.h"
#include "menus/SceneItem.h"
#include "shell/GlobalUtility.h"
#include "support/BattleFixture.h"
#include "utils/Bar.h"
#include "utils/Rectangle.h"

namespace {

// A spot away from the buttons: strike and stop may land here, while a shield released here is
// refused.
const engine::Vec2 kBattlefield{300, 200};

class MagicManagerTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        engine::Director::instance().setDrawingEnabled(false); // rules only: nothing is looked at
        // The shortest cooldowns, so that every button's first sweep ends within 3 s.
        for (DBSkillId id : {SkillStrikeDelay, SkillStopDelay, SkillShieldDelay}) {
            // The result is used without a check, so each of the three skills has to exist in the
            // database that the base SetUp() prepares.
            const std::optional<DBSkill> skill = DBManager::fetchSkillById(id);
            setSkillValue(id, skill->getLimitValue());
        }
    }

    // Finds the button through the current spell, so it still gives the right one after a replay
    // has built a new row.
    MagicMenuItem* button(MagicButtonId id) const
    {
        return MagicManager::getMagicMenuItem(MagicManager::magicById(id));
    }

    engine::Vec2 centreOf(MagicButtonId id) const
    {
        const engine::Rect r = button(id)->rect();
        return {r.midX(), r.midY()};
    }

    // A little more than the 3 s that the sweeps may take. A button stays disabled until its sweep
    // ends, so a cast before this would be refused.
    void waitForSweeps() { stepSeconds(3.2f); }

    /// Presses the spell's button, drags to `releaseAt` and lifts the finger there.
    void cast(MagicButtonId id, engine::Vec2 releaseAt)
    {
        // Strike and stop are cast by releasing away from the button, the shield by releasing on
        // it. The last frame lets the battle update once before a test looks at the result.
        touchBegin(centreOf(id));
        touchMove(releaseAt);
        touchEnd(releaseAt);
        stepFrames(1);
    }

    // 1 is a full gauge. It is measured from the width of the drawn fill, so it checks the bar
    // itself and not the energy number behind it.
    float gaugeFraction() const
    {
        const Bar* bar = MagicManager::getEnergyBar();
        return bar->getFill()->getRect().size.width / bar->getFullWidth();
    }
};

} // namespace

TEST_F(MagicManagerTest, EnergyAndRefillComeFromTheSkills)
{
    // Has to come before startBattle(), which takes the energy from the skill. 90 differs from the
    // usual 60, so a fixed value could not pass.
    setSkillValue(SkillMagicEnergy, 90);
    startBattle();
    const std::optional<DBSkill> refill = DBManager::fetchSkillById(SkillMagicRefill);
    EXPECT_FLOAT_EQ(MagicManager::getMaximumEnergy(), 90);
    EXPECT_FLOAT_EQ(MagicManager::getEnergy(), 90) << "a stage starts full";
    EXPECT_FLOAT_EQ(MagicManager::getRefillInterval(), DBManager::limitValue(*refill, 1.0f));
}

TEST_F(MagicManagerTest, ButtonRowSitsOnTheGaugeInTheBottomRightCorner)
{
    startBattle();
    const float unit = GlobalUtility::applyDimension(1);
    const engine::Rect strike = button(MagicButtonStrike)->rect();
    const engine::Rect stop = button(MagicButtonStop)->rect();
    const engine::Rect shield = button(MagicButtonShield)->rect();
    // Gaps and margins are in scaled units, hence the factor: 2 units between buttons and 5 to the
    // screen's right edge. The gauge spans the row from strike to shield, with its top on the
    // buttons' lower edge.
    EXPECT_NEAR(stop.minX() - strike.maxX(), 2 * unit, 1e-3);
    EXPECT_NEAR(shield.minX() - stop.maxX(), 2 * unit, 1e-3);
    EXPECT_NEAR(GlobalUtility::screenWidth() - shield.maxX(), 5 * unit, 1e-3);
    const Bar* gauge = MagicManager::getEnergyBar();
    EXPECT_NEAR(gauge->getPosition().x, strike.minX(), 1e-3);
    EXPECT_NEAR(gauge->getContentSize().width, shield.maxX() - strike.minX(), 1e-3);
    EXPECT_NEAR(gauge->getPosition().y + gauge->getContentSize().height, strike.minY(), 1e-3);
}

TEST_F(MagicManagerTest, EnergyExactlyAtTheCostLightsTheButtonAndACastLeavesZero)
{
    // Exactly the price of one spell, to show that the comparison with the cost includes equality.
    setSkillValue(SkillMagicEnergy, 30);
    startBattle();
    waitForSweeps();
    EXPECT_TRUE(button(MagicButtonStrike)->isEnabled());
    cast(MagicButtonStrike, kBattlefield);
    // Below 1 instead of exactly 0, which leaves room for a little refill during the cast.
    EXPECT_LT(MagicManager::getEnergy(), 1);
    EXPECT_FALSE(button(MagicButtonStop)->isEnabled()) << "nothing left for another spell";
}

TEST_F(MagicManagerTest, TwoCastsGoThroughAndTheThirdWaitsForTheRefill)
{
    startBattle(); // maximum energy 60, every spell 30
    waitForSweeps();
    cast(MagicButtonStrike, kBattlefield);
    cast(MagicButtonStop, kBattlefield);
    const float left = MagicManager::getEnergy();
    // Two casts take 60 - 30 - 30, so only what was refilled meanwhile is left. The test needs
    // that to be less than a third spell's price.
    ASSERT_LT(left, 30);
    EXPECT_FALSE(button(MagicButtonShield)->isEnabled());
    auto* shield = static_cast<MagicShield*>(MagicManager::magicById(MagicButtonShield));
    cast(MagicButtonShield, centreOf(MagicButtonShield));
    EXPECT_FALSE(shield->getInAction()) << "refused";
    // Refilling can only raise the energy, so falling below `left` would mean that the refused
    // cast was paid for.
    EXPECT_GE(MagicManager::getEnergy(), left) << "and not paid";

    // One point comes back per interval, so the missing 30 - left points take that many intervals.
    // With nothing left it would be 30 of them. The extra 0.05 s covers the rounding to whole
    // frames.
    stepSeconds((30 - left) * MagicManager::getRefillInterval() + 0.05f);
    EXPECT_TRUE(button(MagicButtonShield)->isEnabled());
    cast(MagicButtonShield, centreOf(MagicButtonShield));
    EXPECT_TRUE(shield->getInAction());
}

TEST_F(MagicManagerTest, RefillStopsAtTheMaximum)
{
    startBattle();
    // Long enough for three more points if nothing held the energy at its maximum. The direct
    // increaseEnergy() below meets the same limit.
    stepSeconds(3 * MagicManager::getRefillInterval());
    EXPECT_FLOAT_EQ(MagicManager::getEnergy(), MagicManager::getMaximumEnergy());
    EXPECT_FLOAT_EQ(gaugeFraction(), 1);
    MagicManager::increaseEnergy();
    EXPECT_FLOAT_EQ(MagicManager::getEnergy(), MagicManager::getMaximumEnergy());
}

TEST_F(MagicManagerTest, ReleaseOnTheWrongSpotCastsNothingAndCostsNothing)
{
    struct Row {
        const char* what;
        MagicButtonId id;
        bool onItsButton;
    };
    // The wrong spot depends on the spell: its own button for strike and stop, anywhere off the
    // button for the shield.
    const Row rows[] = {
        {"strike dragged back onto its button", MagicButtonStrike, true},
        {"stop dragged back onto its button", MagicButtonStop, true},
        {"shield released on the battlefield", MagicButtonShield, false},
    };
    startBattle();
    waitForSweeps();
    // The energy is at its maximum, so refilling cannot hide a payment, and each row starts from
    // the same value.
    const float full = MagicManager::getEnergy();
    for (const Row& row : rows) {
        touchBegin(centreOf(row.id));
        // Leaving the button first makes this a drag. A press and release on the button without it
        // would be a tap, which arms strike and stop.
        touchMove(kBattlefield);
        const engine::Vec2 end = row.onItsButton ? centreOf(row.id) : kBattlefield;
        touchMove(end);
        touchEnd(end);
        stepFrames(1);
        EXPECT_FLOAT_EQ(MagicManager::getEnergy(), full) << row.what;
        EXPECT_TRUE(button(row.id)->isEnabled()) << row.what << ": no cooldown started";
        // A spell that has no aim passes too; one that has an aim must have taken it out of its
        // layer.
        EXPECT_EQ(MagicManager::magicById(row.id)->getAim() ? MagicManager::magicById(row.id)->getAim()->getParent()
                                                            : nullptr,
                  nullptr)
            << row.what << ": the aim is gone";
    }
}

TEST_F(MagicManagerTest, AimFollowsTheFingerAndTheSpellLandsWhereItWasLifted)
{
    GameScene* scene = startBattle();
    waitForSweeps();
    Magic* strike = MagicManager::magicById(MagicButtonStrike);
    // No frames are stepped from here on: the press selects the spell, the move shows the aim, and
    // the release fixes the centre and clears both, each within the touch call itself.
    touchBegin(centreOf(MagicButtonStrike));
    EXPECT_EQ(scene->getMagic(), strike);
    touchMove(kBattlefield);
    ASSERT_EQ(strike->getAim()->getParent(), scene->getLayer(LayerAim));
    EXPECT_EQ(strike->centerAim(), kBattlefield);
    touchEnd(kBattlefield);
    EXPECT_EQ(strike->getCenter(), kBattlefield);
    EXPECT_EQ(strike->getAim()->getParent(), nullptr);
    EXPECT_EQ(scene->getMagic(), nullptr);
}

TEST_F(MagicManagerTest, CleanupThenInitializeBuildsFreshSpells)
{
    GameScene* scene = startBattle();
    // Holding a reference keeps the old spell alive after the cleanup. Otherwise a new spell could
    // be built at the same address and the comparison at the end would fail by chance.
    engine::Ref<Magic> oldStrike = MagicManager::magicById(MagicButtonStrike);
    MagicManager::cleanup();
    EXPECT_EQ(MagicManager::mMagicManager, nullptr);
    EXPECT_EQ(MagicManager::magicById(MagicButtonStrike), nullptr);
    const engine::Ref<MagicManager> fresh = MagicManager::initialize(scene->getWorld());
    ASSERT_NE(MagicManager::magicById(MagicButtonStrike), nullptr);
    EXPECT_NE(MagicManager::magicById(MagicButtonStrike), oldStrike.get());
}

TEST_F(MagicManagerTest, ReplayStartsWithFullEnergyAndThreeSweeps)
{
    GameScene* scene = startBattle();
    waitForSweeps();
    cast(MagicButtonStrike, kBattlefield);
    // Kept alive across the replay for the same reason, so that different addresses really mean
    // different spells.
    engine::Ref<Magic> oldStrike = MagicManager::magicById(MagicButtonStrike);
    scene->replay();
    stepFrames(1);
    EXPECT_NE(MagicManager::magicById(MagicButtonStrike), oldStrike.get());
    EXPECT_FLOAT_EQ(MagicManager::getEnergy(), MagicManager::getMaximumEnergy());
    // The new buttons begin with a cooldown of their own, so full energy alone does not enable
    // them.
    for (MagicButtonId id : {MagicButtonStrike, MagicButtonStop, MagicButtonShield}) {
        EXPECT_FALSE(button(id)->isEnabled()) << id;
        EXPECT_TRUE(button(id)->getEnergySprite()->getInProgress()) << id;
    }
    waitForSweeps();
    cast(MagicButtonStop, kBattlefield);
    EXPECT_LT(MagicManager::getEnergy(), MagicManager::getMaximumEnergy()) << "the new row casts";
}


// Strike and stop cast two ways: dragged from the button, or tapped to arm and then pressed
// where they should land. Arming costs nothing; a second tap or the back key disarms.
TEST_F(MagicManagerTest, TapArmsAStrikeAndTheNextPressCastsItThere)
{
    GameScene* scene = startBattle();
    waitForSweeps();
    const float full = MagicManager::getEnergy();
    Magic* strike = MagicManager::magicById(MagicButtonStrike);
    // A press and release on the button with no move between them is a tap, and a tap arms.
    touchBegin(centreOf(MagicButtonStrike));
    touchEnd(centreOf(MagicButtonStrike));
    stepFrames(1);
    EXPECT_EQ(scene->getArmedMagic(), strike);
    EXPECT_TRUE(button(MagicButtonStrike)->isArmed());
    EXPECT_EQ(strike->getAim()->getParent(), nullptr) << "no aim until the next press";
    EXPECT_FLOAT_EQ(MagicManager::getEnergy(), full);

    touchBegin(kBattlefield);
    EXPECT_EQ(strike->getAim()->getParent(), scene->getLayer(LayerAim));
    EXPECT_FALSE(scene->getTurret()->getIsInAction()) << "the press aims the spell, not the turret";
    // Moves on from the press at (300, 200) to (320, 190), so the check of the centre shows that
    // the release decides the landing, not the press.
    const engine::Vec2 landing = kBattlefield + engine::Vec2(20, -10);
    touchMove(landing);
    touchEnd(landing);
    stepFrames(1);
    EXPECT_EQ(strike->getCenter(), landing);
    // The price of 30 is taken once, at the landing; the check before the press showed that arming
    // had cost nothing.
    EXPECT_FLOAT_EQ(MagicManager::getEnergy(), full - 30);
    EXPECT_EQ(scene->getArmedMagic(), nullptr);
    EXPECT_FALSE(button(MagicButtonStrike)->isArmed());
}

TEST_F(MagicManagerTest, SecondTapOrTheBackKeyDisarmsWithoutPaying)
{
    GameScene* scene = startBattle();
    waitForSweeps();
    const float full = MagicManager::getEnergy();
    // The frame after each tap lets the battle update before the armed spell is read or the next
    // tap begins.
    const auto tap = [this](MagicButtonId id) {
        touchBegin(centreOf(id));
        touchEnd(centreOf(id));
        stepFrames(1);
    };
    tap(MagicButtonStop);
    EXPECT_EQ(scene->getArmedMagic(), MagicManager::magicById(MagicButtonStop));
    tap(MagicButtonStop);
    EXPECT_EQ(scene->getArmedMagic(), nullptr);
    EXPECT_FALSE(button(MagicButtonStop)->isArmed());

    tap(MagicButtonStop);
    // The back key is used up by the disarming, so no menu may open on this press.
    pressBack();
    EXPECT_EQ(scene->getArmedMagic(), nullptr);
    EXPECT_TRUE(MenuContainer::isEmpty()) << "the back key only disarmed";
    // Shows that nothing of the armed state is left: the same press that would have aimed the
    // spell now goes to the turret.
    touchBegin(kBattlefield);
    EXPECT_TRUE(scene->getTurret()->getIsInAction()) << "the next press fires the turret again";
    touchEnd(kBattlefield);
    EXPECT_FLOAT_EQ(MagicManager::getEnergy(), full);
}
