/*
 * Drives the turrets shop on the headless director: it opens with the equipped turret chosen,
 * sells turrets, moves the equipped mark and lays out the row of cards. Tests set coins, skill
 * values and the active and equipped flags with SQL, then select a card, tap buy or equip, and
 * compare the panel with the stored rows. One test goes through the skills shop first, as a
 * turret's figures are its factor times the skills bought there. The layout tests run on two
 * surface sizes, one for a row that fits the view and one for a row that does not.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "UpgradeSceneTest.h"
#include "db/DBSkillId.h"
#include "db/DBManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ScrollView.h"
#include "shell/FontUtility.h"
#include "shell/LocalizedString.h"
#include "upgrade/SkillMenuButton.h"
#include "upgrade/SkillsScene.h"
#include "upgrade/TurretMenuButton.h"
#include "upgrade/TurretsScene.h"

namespace {

std::string filled(const char* key, int value)
{
    return FontUtility::format(localizedString(key), {std::to_string(value)});
}

} // namespace

class TurretsSceneTest : public UpgradeSceneTest {
protected:
    TurretsScene* open() { return run<TurretsScene>(TurretsScene::scene()); }
    void setCoins(int coins) { execute("update tbl_status set ts_coins = " + std::to_string(coins)); }
    void select(TurretsScene* scene, int id)
    {
        TurretMenuButton* button = turretButton(scene, id);
        // The row can be wider than the view, and tap() aims at the card's place on screen, so the
        // card is brought into view first.
        reveal(scene, button);
        tap(button);
    }
    int storedCoins() const { return queryInt("select ts_coins from tbl_status"); }
    // 11 is bought and equipped, 10 only bought, and 0 still for sale.
    int storedFlags(int id) const
    {
        // active * 10 + equipped
        return queryInt("select tt_active * 10 + tt_equipped from tbl_turrets where tt_id = " + std::to_string(id));
    }
    // A node's own flag says nothing of its parent's, so an item of a hidden menu would count as
    // visible without the second check.
    bool shown(const engine::Node* node) const { return node->isVisible() && node->getParent()->isVisible(); }
};

TEST_F(TurretsSceneTest, OpensWithTheEquippedTurretSelectedAndMarked)
{
    // The first turret passes the skill's 30 on unchanged as its damage, so its factor is 1.
    execute("update tbl_skills set ts_value = 30 where ts_id = 1");
    execute("update tbl_skills set ts_value = 40 where ts_id = 2");
    TurretsScene* scene = open();
    ASSERT_NE(scene, nullptr);
    TurretMenuButton* first = turretButton(scene, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scene->getSelectedTurretButton(), first);
    EXPECT_EQ(scene->getPressedTouchArea(), first);
    EXPECT_EQ(scene->getTitleLabel()->getString(), "Bronze Bolter");
    EXPECT_EQ(scene->getCurrentLabel()->getString(), filled("field.damage", 30));
    // A cycle of 4 frames of 30 ms and a pause of (99 - 40 + 10) * 0.4 cs: 0.396 s.
    EXPECT_EQ(scene->getNextLabel()->getString(), "Speed: 2.5 shots/s");
    EXPECT_EQ(scene->getNeedLabel()->getString(), localizedString("field.equipped"));
    EXPECT_TRUE(scene->getNeedLabel()->isVisible());
    EXPECT_EQ(first->getOwnershipLabel()->getString(), localizedString("field.equipped")) << "on its card too";
    EXPECT_EQ(turretButton(scene, 1)->getOwnershipLabel()->getString(), "") << "not bought";
    EXPECT_FALSE(scene->getUpgradeMenu()->isVisible());
    EXPECT_FALSE(scene->getPriceLabel()->isVisible());
}

namespace {

// Read from the stored turrets, so the tests of exact balances hold for whatever price is there.
// The item at index 1 is the turret the tests select by id 1.
int ballistaPrice()
{
    return DBManager::fetchTurretItems()[1].getCoins();
}

} // namespace

TEST_F(TurretsSceneTest, StatisticsAreTheFactorTimesTheSkillsAndGrowWithThem)
{
    SkillsScene* skills = run<SkillsScene>(SkillsScene::scene());
    // Set after the skills shop is open but before its first purchase.
    setCoins(100000);
    // The order matters: turret speed is blocked until turret damage has level 1, so buying them
    // the other way round would leave the speed where it was.
    tap(skillButton(skills, SkillTurretDamage));
    tap(skills->getUpgradeMenu()->getChildren().front());
    tap(skillButton(skills, SkillTurretSpeed));
    tap(skills->getUpgradeMenu()->getChildren().front());

    TurretsScene* scene = open();
    select(scene, 2); // factor 3
    EXPECT_EQ(scene->getTitleLabel()->getString(), "Steel Arbalest");
    EXPECT_EQ(scene->getCurrentLabel()->getString(), filled("field.damage", 3 * 30));
    // Speed 19 times 3: 4 frames of 22 ms and a pause of (99 - 57 + 10) * 0.4 cs, 0.296 s.
    EXPECT_EQ(scene->getNextLabel()->getString(), "Speed: 3.4 shots/s");
    EXPECT_EQ(scene->getPriceLabel()->getString(), filled("field.format", 5000));
    // A turret not yet bought offers buy with its price; equip stays hidden, and there is nothing
    // to say in the requirement's place.
    EXPECT_TRUE(shown(scene->getBuyItem()));
    EXPECT_FALSE(shown(scene->getEquipItem()));
    EXPECT_TRUE(scene->getPriceLabel()->isVisible());
    EXPECT_FALSE(scene->getNeedLabel()->isVisible());
}

TEST_F(TurretsSceneTest, BuyingForExactlyTheBalanceEquipsTheTurretEverywhere)
{
    // The tightest balance that still pays: price minus price leaves 0. One coin less is covered
    // by the next test.
    setCoins(ballistaPrice());
    TurretsScene* scene = open();
    TurretMenuButton* bolter = turretButton(scene, 0);
    TurretMenuButton* ballista = turretButton(scene, 1);
    select(scene, 1);
    tap(scene->getBuyItem());

    EXPECT_EQ(storedCoins(), 0);
    // Buying equips at once: the new turret gets both flags, and the old one loses the mark but
    // stays owned.
    EXPECT_EQ(storedFlags(1), 11);
    EXPECT_EQ(storedFlags(0), 10);
    // The records held by the two buttons must follow the stored rows, not just the panel's texts.
    EXPECT_EQ(bolter->getDBTurret().getEquipped(), 0);
    EXPECT_EQ(ballista->getDBTurret().getEquipped(), 1);
    EXPECT_EQ(DBManager::fetchEquippedTurretItem()->getId(), 1);
    EXPECT_EQ(scene->getNeedLabel()->getString(), localizedString("field.equipped"));
    EXPECT_FALSE(scene->getUpgradeMenu()->isVisible());
    EXPECT_EQ(scene->getTotalCoinsLabel()->getString(), filled("field.format", 0));
}

TEST_F(TurretsSceneTest, AnUnaffordableTurretStaysInTheShop)
{
    // One coin short, so the message names 1 and neither the balance nor either turret's flags may
    // change.
    setCoins(ballistaPrice() - 1);
    TurretsScene* scene = open();
    select(scene, 1);
    tap(scene->getBuyItem());
    EXPECT_EQ(storedCoins(), ballistaPrice() - 1);
    EXPECT_EQ(storedFlags(1), 0);
    EXPECT_EQ(storedFlags(0), 11);
    EXPECT_TRUE(shown(scene->getBuyItem()));
    EXPECT_TRUE(scene->getNeedLabel()->isVisible());
    EXPECT_EQ(scene->getNeedLabel()->getString(), FontUtility::format(localizedString("field.short"), {"1"}))
        << "BUY says how many coins are missing";
}

TEST_F(TurretsSceneTest, EquippingMovesTheMarkAndTheOldTurretOffersEquip)
{
    // Bought but not equipped, so this card starts with the flags 10 and offers equip in place of
    // buy.
    execute("update tbl_turrets set tt_active = 1 where tt_id = 2");
    TurretsScene* scene = open();
    select(scene, 2);
    EXPECT_TRUE(shown(scene->getEquipItem()));
    EXPECT_FALSE(shown(scene->getBuyItem()));
    EXPECT_FALSE(scene->getNeedLabel()->isVisible());

    tap(scene->getEquipItem());
    EXPECT_EQ(storedFlags(2), 11);
    EXPECT_EQ(storedFlags(0), 10);
    EXPECT_EQ(scene->getNeedLabel()->getString(), localizedString("field.equipped"));
    EXPECT_TRUE(scene->getNeedLabel()->isVisible());
    EXPECT_EQ(turretButton(scene, 2)->getOwnershipLabel()->getString(), localizedString("field.equipped"));
    EXPECT_EQ(turretButton(scene, 0)->getOwnershipLabel()->getString(), localizedString("field.owned"));
    EXPECT_FALSE(scene->getUpgradeMenu()->isVisible());

    // Back on the turret that lost the mark: it is still owned, so it must offer equip and not ask
    // for its price again.
    select(scene, 0);
    EXPECT_TRUE(shown(scene->getEquipItem()));
    EXPECT_FALSE(shown(scene->getBuyItem()));
    EXPECT_FALSE(scene->getNeedLabel()->isVisible());
    EXPECT_EQ(turretButton(scene, 0)->getDBTurret().getEquipped(), 0);
}

// The mark moves in one save: a file refusing the new mark keeps the old one, never none (a
// stop between two saves left such a file, which the next start refused).
TEST_F(TurretsSceneTest, ARefusedEquipLeavesTheOldTurretEquipped)
{
    execute("update tbl_turrets set tt_active = 1 where tt_id = 2");
    // Only an update that sets the mark is refused; clearing one passes. A save that cleared the
    // old mark on its own and then failed on the new one would therefore leave no turret equipped.
    execute("create trigger refuse before update on tbl_turrets when new.tt_equipped = 1"
            " begin select raise(abort, 'refused'); end");
    TurretsScene* scene = open();
    select(scene, 2);
    tap(scene->getEquipItem());
    EXPECT_EQ(storedFlags(0), 11);
    EXPECT_EQ(storedFlags(2), 10);

    // The save is kept and goes through whole once the file takes it.
    execute("drop trigger refuse");
    // True means the kept save has been written, and both flags then change together.
    EXPECT_TRUE(DBManager::retryFailedSaves());
    EXPECT_EQ(storedFlags(0), 10);
    EXPECT_EQ(storedFlags(2), 11);
}

// 1000 by 320: the view is 600 wide and an icon 100.
class TurretsSceneOnAWideScreen : public TurretsSceneTest {
protected:
    // A size other than the default makes the fixture initialize the director again for these
    // tests.
    engine::Size surfaceSize() const override { return {1000, 320}; }
};

TEST_F(TurretsSceneOnAWideScreen, ARowNarrowerThanTheViewIsCentred)
{
    // Three icons of 100 with two gaps of 30 take 360, and half of the 240 left over is 120. Each
    // further icon stands 130 to the right, at 250 and 380.
    execute("delete from tbl_turrets where tt_id > 2");
    TurretsScene* scene = open();
    const engine::Size view = scene->getScrollView()->getViewSize();
    ASSERT_FLOAT_EQ(view.width, 600);
    ASSERT_FLOAT_EQ(turretButton(scene, 0)->getContentSize().width, 100);
    EXPECT_FLOAT_EQ(turretButton(scene, 0)->getPosition().x, 120);
    EXPECT_FLOAT_EQ(turretButton(scene, 1)->getPosition().x, 250);
    EXPECT_FLOAT_EQ(turretButton(scene, 2)->getPosition().x, 380);
    EXPECT_FLOAT_EQ(turretButton(scene, 1)->getPosition().y, (view.height - 100) * 0.5f);
    EXPECT_FLOAT_EQ(scene->getContentWidth(), 600) << "raised to the view width";
}

// Wider than the view, the icons that fit whole are spaced evenly, margins as wide as the gaps
// and the gaps at least 0.3 icons; the content ends with the same margin.
TEST_F(TurretsSceneTest, ARowWiderThanTheViewSpacesTheIconsThatFitWholeEvenly)
{
    TurretsScene* scene = open();
    const engine::Size view = scene->getScrollView()->getViewSize();
    TurretMenuButton* first = turretButton(scene, 0);
    TurretMenuButton* last = turretButton(scene, 5);
    ASSERT_NE(last, nullptr);
    const float width = first->getContentSize().width;
    // Six icons with five gaps of 0.3 icons take 7.5 icon widths. If that fitted the view, the row
    // would be centred and the checks below would not apply.
    ASSERT_GT(6 * width + 5 * 0.3f * width, view.width);
    // The first icon's place is the left margin, which is as wide as every gap. With icons of 100
    // and gaps of 40 the second stands at 180, the last at 740, and the content ends at 880.
    const float gap = first->getPosition().x;
    EXPECT_GE(gap, 0.3f * width);
    EXPECT_FLOAT_EQ(turretButton(scene, 1)->getPosition().x, 2 * gap + width);
    EXPECT_FLOAT_EQ(last->getPosition().x, gap + 5 * (width + gap));
    // A number n of whole icons fills the view when its width is gap + n * (width + gap), so
    // solving for n must give a whole number: a view of 460 with icons of 100 and gaps of 40 gives
    // 420 / 140 = 3.
    const float shown = (view.width - gap) / (width + gap);
    EXPECT_NEAR(shown, std::round(shown), 1e-3) << "whole icons and even gaps fill the view";
    EXPECT_FLOAT_EQ(scene->getContentWidth(), last->getPosition().x + width + gap);
}

TEST_F(TurretsSceneTest, WithoutAnEquippedTurretNothingIsSelected)
{
    // With no mark in the table the scene has to open with a null selection and an empty title,
    // and a later tap must still select a card from that state.
    execute("update tbl_turrets set tt_equipped = 0");
    TurretsScene* scene = open();
    EXPECT_EQ(scene->getSelectedTurretButton(), nullptr);
    EXPECT_EQ(scene->getTitleLabel()->getString(), "");
    select(scene, 3);
    EXPECT_EQ(scene->getTitleLabel()->getString(), "Storm Cannon");
}
