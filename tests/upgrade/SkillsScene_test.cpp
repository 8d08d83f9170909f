/*
 * Drives the skills shop as a player does, with taps, drags, wheel turns and the back key, and
 * checks both what the panel shows and what the database keeps. A typical test prepares rows with
 * SQL, opens the scene, presses buttons and then reads labels and columns back. Most rows are
 * written before the scene opens; a change made while it is open checks that the next press works
 * with the stored value. The paging test runs over the turrets shop as well.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "UpgradeSceneTest.h"
#include "db/DBSkillId.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/services/HostBridge.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ScrollView.h"
#include "battle/GameScene.h"
#include "menus/MainMenuScene.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/LocalizedString.h"
#include "shell/ResourceContainer.h"
#include "upgrade/SkillMenuButton.h"
#include "upgrade/SkillsScene.h"
#include "upgrade/TurretsScene.h"
#include "upgrade/UpgradeMenuButton.h"

namespace {

// Whole label texts are compared, so a wrong format fails a test as well as a wrong number does.
std::string filled(const char* key, int value)
{
    return FontUtility::format(localizedString(key), {std::to_string(value)});
}

// The wall's value as the panel says it: with its unit.
std::string wallValue(const char* key, int value)
{
    // Formats twice: 400 first becomes a text with the energy unit, and that text is then the
    // argument of the panel's own format.
    return FontUtility::format(localizedString(key), {filled("field.unit.energy", value)});
}

// Selected skill buttons show their second tile in place of the first.
bool showsSelected(SkillMenuButton* button)
{
    // The tiles are told apart by their parent, not by visibility: the selected one must hang on
    // the button and the normal one on nothing.
    return button->getSelectedImage()->getParent() == button && !button->getNormalImage()->getParent();
}

// The first item of the `index`-th menu of a layer.
engine::Node* firstItem(engine::Node* layer, int index)
{
    // The cast is tested first, so the index falls only at menus and other children are skipped:
    // index 1 stops at the second menu. The menu found must have at least one item; with too few
    // menus the result is null.
    for (const auto& child : layer->getChildren()) {
        if (dynamic_cast<engine::Menu*>(child.get()) && index-- == 0) return child->getChildren().front();
    }
    return nullptr;
}

// The left edge, in the container, of the first button not wholly in the view on its right.
float firstCutOnTheRight(UpgradeScene* scene)
{
    engine::ScrollView* view = scene->getScrollView();
    // A scrolled container has a negative offset, so subtracting it gives the view's right edge in
    // the container: a view 300 wide at offset -120 ends at 420.
    const float end = view->getViewSize().width - view->getContentOffset().x;
    // The content's full width stays the answer when no button is cut.
    float first = scene->getContentWidth();
    for (const auto& child : scene->getContainer()->getChildren()) {
        if (!dynamic_cast<UpgradeMenuButton*>(child.get())) continue;
        // Half a point of tolerance keeps a button that ends at the edge, give or take rounding,
        // from counting as cut.
        if (child->getPosition().x + child->getContentSize().width > end + 0.5f)
            first = std::min(first, child->getPosition().x);
    }
    return first;
}

} // namespace

class SkillsSceneTest : public UpgradeSceneTest {
protected:
    SkillsScene* open() { return run<SkillsScene>(SkillsScene::scene()); }
    // No where clause here or in storedCoins(): the status table is treated as a single row.
    void setCoins(int coins) { execute("update tbl_status set ts_coins = " + std::to_string(coins)); }
    int storedCoins() const { return queryInt("select ts_coins from tbl_status"); }
    // The column goes into the SQL as plain text, so callers pass a column name of tbl_skills. Its
    // ts_coins is the price of the next step, while ts_coins in tbl_status is the player's
    // balance.
    int stored(const char* column, int id) const
    {
        return queryInt(std::string("select ") + column + " from tbl_skills where ts_id = " + std::to_string(id));
    }

    void select(SkillsScene* scene, int id)
    {
        SkillMenuButton* button = skillButton(scene, id);
        ASSERT_NE(button, nullptr) << "skill " << id;
        tap(button);
    }
    // The tap goes to the button's place even while the menu is hidden, which lets a test check
    // that a hidden button takes nothing.
    void pressUpgrade(SkillsScene* scene) { tap(scene->getUpgradeMenu()->getChildren().front()); }
    // True only when all three parts are visible. Its negation would hold with just one of them
    // hidden, so tests of the hidden state check each part by itself.
    bool priceShown(SkillsScene* scene) const
    {
        return scene->getPriceLabel()->isVisible() && scene->getPriceCoin()->isVisible()
               && scene->getUpgradeMenu()->isVisible();
    }
};

TEST_F(SkillsSceneTest, OpensWithTheWallSelectedAndTheStoredBalanceAndStage)
{
    setCoins(1234);
    execute("update tbl_status set ts_level = 7");
    SkillsScene* scene = open();
    ASSERT_NE(scene, nullptr);
    SkillMenuButton* wall = skillButton(scene, SkillWall);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(scene->getSelectedButton(), wall);
    EXPECT_EQ(scene->getPressedTouchArea(), wall);
    EXPECT_TRUE(showsSelected(wall));
    EXPECT_EQ(scene->getTitleLabel()->getString(), "Stone Wall");
    // The wall starts at 400 and one step leads to 700, for a price of 60; later tests rely on the
    // same stored values.
    EXPECT_EQ(scene->getCurrentLabel()->getString(), wallValue("field.current", 400));
    EXPECT_EQ(scene->getNextLabel()->getString(), wallValue("field.next", 700));
    EXPECT_EQ(scene->getPriceLabel()->getString(), filled("field.format", 60));
    EXPECT_TRUE(priceShown(scene));
    EXPECT_EQ(scene->getTotalCoinsLabel()->getString(), filled("field.format", 1234));
    EXPECT_EQ(scene->getStageLabel()->getString(), filled("field.stage", 7));
    // Every skill has its button from the start, blocked ones included.
    for (int id = 0; id < 13; ++id) EXPECT_NE(skillButton(scene, id), nullptr) << "skill " << id;
}

TEST_F(SkillsSceneTest, AsksForTheBannerOnceOnScreen)
{
    int banners = 0;
    // Registered before open(), since the call is expected while the scene comes up. The exact
    // count of 1 catches a second request as well as a missing one.
    engine::HostBridge::registerMethod("com/vantorel/utils/AdsUtility", "showBanner", "()V", [&banners] {
        ++banners;
        return engine::HostValue();
    });
    open();
    EXPECT_EQ(banners, 1);
}

TEST_F(SkillsSceneTest, UpgradesStepByStepToTheMaximum)
{
    // Two steps reach the limit: 10, 15, 20. The first costs 100000, the last price that doubles,
    // and the second 200000, so a balance of 400000 goes to 300000 and then to 100000.
    execute("update tbl_skills set ts_value = 10, ts_step_value = 5, ts_limit_value = 20, ts_coins = 100000,"
            " ts_level = 0 where ts_id = 0");
    setCoins(400000);
    SkillsScene* scene = open();
    SkillMenuButton* wall = skillButton(scene, SkillWall);
    EXPECT_EQ(scene->getNextLabel()->getString(), wallValue("field.next", 15));
    EXPECT_EQ(scene->getPriceLabel()->getString(), filled("field.format", 100000));

    pressUpgrade(scene);
    EXPECT_EQ(scene->getCurrentLabel()->getString(), wallValue("field.current", 15));
    EXPECT_EQ(scene->getNextLabel()->getString(), wallValue("field.next", 20));
    EXPECT_EQ(scene->getPriceLabel()->getString(), filled("field.format", 200000));
    EXPECT_EQ(wall->getLevelLabel()->getString(), "1");
    EXPECT_EQ(storedCoins(), 300000);
    EXPECT_EQ(stored("ts_value", 0), 15);
    EXPECT_EQ(stored("ts_coins", 0), 200000);
    EXPECT_EQ(stored("ts_level", 0), 1);
    EXPECT_EQ(scene->getTotalCoinsLabel()->getString(), filled("field.format", 300000));

    pressUpgrade(scene);
    EXPECT_EQ(scene->getCurrentLabel()->getString(), wallValue("field.current", 20));
    // From 20 another step would give 25, past the limit of 20, so the text for the maximum takes
    // the place of a next value.
    EXPECT_EQ(scene->getNextLabel()->getString(), localizedString("field.max"));
    EXPECT_FALSE(scene->getPriceLabel()->isVisible());
    EXPECT_FALSE(scene->getPriceCoin()->isVisible());
    EXPECT_FALSE(scene->getUpgradeMenu()->isVisible());
    // A maximum is not a block: the requirement stays hidden along with the price.
    EXPECT_FALSE(scene->getNeedLabel()->isVisible());
    EXPECT_EQ(stored("ts_coins", 0), 200000) << "a price above 100000 stays";
    EXPECT_EQ(storedCoins(), 100000);
    EXPECT_EQ(wall->getLevelLabel()->getString(), "2");

    // The hidden button no longer takes touches.
    pressUpgrade(scene);
    EXPECT_EQ(storedCoins(), 100000);
}

TEST_F(SkillsSceneTest, AnUnaffordableUpgradeChangesNothing)
{
    // One coin below the price of 60, so the shortage shown is 60 - 59 = 1.
    setCoins(59);
    SkillsScene* scene = open();
    pressUpgrade(scene);
    EXPECT_EQ(storedCoins(), 59);
    EXPECT_EQ(stored("ts_value", 0), 400);
    EXPECT_EQ(stored("ts_level", 0), 0);
    EXPECT_EQ(stored("ts_coins", 0), 60);
    EXPECT_EQ(scene->getCurrentLabel()->getString(), wallValue("field.current", 400));
    EXPECT_EQ(scene->getTotalCoinsLabel()->getString(), filled("field.format", 59));
    EXPECT_TRUE(scene->getNeedLabel()->isVisible()) << "the press says what is missing";
    EXPECT_EQ(scene->getNeedLabel()->getString(), filled("field.short", 1));

    // Exactly the price is enough.
    setCoins(60);
    // The balance was changed in the database behind the open scene, so this press succeeds only
    // if it works with the stored coins and not with the 59 shown before.
    pressUpgrade(scene);
    EXPECT_EQ(storedCoins(), 0);
    EXPECT_EQ(stored("ts_level", 0), 1);
}

TEST_F(SkillsSceneTest, ABlockedSkillShowsItsRequirementUntilTheRequiredSkillIsThere)
{
    // Turret speed (level 0, level limit 0) needs turret damage at level 1.
    setCoins(100000);
    SkillsScene* scene = open();
    select(scene, SkillTurretSpeed);
    // The button shows the lock whether or not its skill is selected; here it is checked beside
    // turret damage, which is free at the same moment.
    EXPECT_TRUE(skillButton(scene, SkillTurretSpeed)->isLocked()) << "shown dimmed";
    EXPECT_FALSE(skillButton(scene, SkillTurretDamage)->isLocked());
    const std::string need = FontUtility::format(localizedString("field.need"), {"Turret Damage", "1"});
    EXPECT_EQ(scene->getNeedLabel()->getString(), need);
    EXPECT_TRUE(scene->getNeedLabel()->isVisible());
    EXPECT_FALSE(scene->getPriceLabel()->isVisible());
    EXPECT_FALSE(scene->getPriceCoin()->isVisible());
    EXPECT_FALSE(scene->getUpgradeMenu()->isVisible());

    // Leaving the blocked skill must clear its requirement. The purchase then brings turret damage
    // from level 0 to 1, which is all that turret speed asks for, and its lock has to go without
    // the scene being opened again.
    select(scene, SkillTurretDamage);
    EXPECT_FALSE(scene->getNeedLabel()->isVisible());
    pressUpgrade(scene);
    EXPECT_FALSE(skillButton(scene, SkillTurretSpeed)->isLocked()) << "unlocked by the level bought";
    select(scene, SkillTurretSpeed);
    EXPECT_FALSE(scene->getNeedLabel()->isVisible());
    EXPECT_TRUE(priceShown(scene));
    EXPECT_EQ(scene->getPriceLabel()->getString(), filled("field.format", 60));
}

// The turret speed reads as the equipped turret's shots a second, higher being faster as on the
// turret cards, and says how much faster the enemies walk with it (the skill's value times the
// turret's factor, at most the limit).
TEST_F(SkillsSceneTest, TurretSpeedValuesSayTheFireRateAndHowMuchTheEnemiesHurry)
{
    // Level and turret are what the test stores; the two texts are what the panel must then show
    // for the present value and for the one after the next step.
    struct Case {
        int level;
        int turret;
        const char* now;
        const char* next; // empty: at the maximum
    };
    // In the first row the value is 9: a pause of (99 - 9 + 10) * 0.4 cs is 0.4 s, and with 4
    // frames of 30 ms a shot takes 0.52 s, which is 1.9 a second. The next value of 19 gives 0.48
    // s, or 2.1.
    const Case cases[] = {
        {0, 0, "1.9/s (+1%)", "2.1/s (+2%)"},  // walks 0.9 % and 1.9 % faster
        {6, 0, "3.6/s (+7%)", "4.2/s (+9%)"},  // the last step below 80
        {2, 2, "5.7/s (+64%)", "7.8/s (+80%)"}, // 87 and 117 capped at 99 with a factor of 3
        {9, 0, "6.2/s (+80%)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        // Keeps the value in line with the level, as bought steps would: level 6 gives 69 and
        // level 9 gives 99. At level 2 the value is 29, which a factor of 3 turns into 87, and the
        // next step into 117.
        execute("update tbl_skills set ts_level = " + std::to_string(c.level) + ", ts_value = 9 + 10 * "
                + std::to_string(c.level) + " where ts_id = 2");
        // The comparison is 1 for the wanted id and 0 for the others, so one statement moves the
        // mark and leaves a single turret equipped.
        execute("update tbl_turrets set tt_active = 1, tt_equipped = (tt_id = " + std::to_string(c.turret) + ")");
        // Opened anew in each pass, so that the panel is built from the rows just written.
        SkillsScene* scene = open();
        select(scene, SkillTurretSpeed);
        EXPECT_EQ(scene->getCurrentLabel()->getString(), FontUtility::format(localizedString("field.current"), {c.now}));
        const std::string next = *c.next ? FontUtility::format(localizedString("field.next"), {c.next})
                                         : localizedString("field.max");
        EXPECT_EQ(scene->getNextLabel()->getString(), next);
    }
}

TEST_F(SkillsSceneTest, ASkillAwayFromItsLevelLimitIsNeverBlocked)
{
    // Turret damage stops at level 3 until the wall has level 2.
    setCoins(100000);
    // One level short of the limit of 3: the wall's level is already too low, but that does not
    // count until the limit is reached.
    execute("update tbl_skills set ts_level = 2 where ts_id = 1");
    SkillsScene* scene = open();
    select(scene, SkillTurretDamage);
    EXPECT_TRUE(priceShown(scene));
    // This purchase lands exactly on level 3, so the block must show at once, without selecting
    // the skill again.
    pressUpgrade(scene);
    EXPECT_TRUE(scene->getNeedLabel()->isVisible());
    EXPECT_FALSE(scene->getUpgradeMenu()->isVisible());
    EXPECT_EQ(stored("ts_level", 1), 3);
}

TEST_F(SkillsSceneTest, ChoosingAMaximumAfterABlockedSkillLeavesNoRequirement)
{
    // With the value on its limit the next step would pass it, so the skill counts as being at its
    // maximum.
    execute("update tbl_skills set ts_value = ts_limit_value where ts_id = 3");
    SkillsScene* scene = open();
    // The blocked skill comes first to switch the requirement on; without that the last check
    // would pass on a label that had never been shown.
    select(scene, SkillTurretSpeed);
    ASSERT_TRUE(scene->getNeedLabel()->isVisible());
    select(scene, SkillMagicEnergy);
    EXPECT_EQ(scene->getNextLabel()->getString(), localizedString("field.max"));
    EXPECT_FALSE(scene->getNeedLabel()->isVisible());
}

TEST_F(SkillsSceneTest, TouchingASkillSelectsItAndReleasesThePreviousOne)
{
    SkillsScene* scene = open();
    SkillMenuButton* wall = skillButton(scene, SkillWall);
    SkillMenuButton* strike = skillButton(scene, SkillStrikeRadius);
    tap(strike);
    EXPECT_EQ(scene->getSelectedButton(), strike);
    // The pressed area stays set after the finger is up: it goes with the selection, not with the
    // touch.
    EXPECT_EQ(scene->getPressedTouchArea(), strike);
    EXPECT_TRUE(showsSelected(strike));
    EXPECT_FALSE(showsSelected(wall));
    EXPECT_EQ(scene->getTitleLabel()->getString(), "Strike Radius");

    // Outside the tree nothing changes.
    touchBegin({1, 1});
    touchEnd({1, 1});
    EXPECT_EQ(scene->getSelectedButton(), strike);
}

TEST_F(SkillsSceneTest, TheTreeMovesOnlyAfterTheDragThresholdAndStopsAtItsEnds)
{
    SkillsScene* scene = open();
    engine::ScrollView* view = scene->getScrollView();
    ASSERT_GT(scene->getContentWidth(), view->getViewSize().width) << "the tree must be wider than the view";
    // Starts far to the right, leaving room to drag left, and 4 points above the view's lower
    // edge.
    const engine::Vec2 start = view->getPosition() + engine::Vec2{view->getViewSize().width * 0.8f, 4};
    const float threshold = scene->getDragThreshold();

    // A move by exactly the threshold is still a tap, so the container must not have moved even
    // half a second later.
    drag(start, start - engine::Vec2{threshold, 0});
    stepFrames(30);
    EXPECT_EQ(scene->getContainer()->getPosition(), engine::Vec2());

    // A slanted drag well past the threshold: its vertical part must be dropped, as the tree
    // scrolls sideways only.
    drag(start, start - engine::Vec2{threshold * 4, threshold * 3});
    stepFrames(60);
    const engine::Vec2 moved = scene->getContainer()->getPosition();
    EXPECT_LT(moved.x, 0);
    EXPECT_EQ(moved.y, 0);

    // Far past either end: no bounce beyond the content.
    drag(start, start - engine::Vec2{view->getViewSize().width * 3, 0});
    // Two seconds of frames let any movement after the release run out before the position is
    // read.
    stepFrames(120);
    // The far end is where the content's right edge meets the view's: content 500 wide in a view
    // of 300 stops at -200.
    EXPECT_FLOAT_EQ(scene->getContainer()->getPosition().x, view->getViewSize().width - scene->getContentWidth());
    drag(view->getPosition() + engine::Vec2{4, 4}, view->getPosition() + engine::Vec2{view->getViewSize().width, 4});
    stepFrames(120);
    EXPECT_FLOAT_EQ(scene->getContainer()->getPosition().x, 0);
}

// The wheel moves the tree as a drag past the threshold does: on a fresh scene, and after a tap,
// which leaves the tree where the wheel put it.
TEST_F(SkillsSceneTest, TheWheelScrollsTheTreeBeforeAndAfterATap)
{
    SkillsScene* scene = open();
    engine::ScrollView* view = scene->getScrollView();
    ASSERT_GT(scene->getContentWidth(), view->getViewSize().width) << "the tree must be wider than the view";
    const engine::Vec2 inView = view->getPosition() + engine::Vec2{view->getViewSize().width * 0.5f, 4};
    // The two frames after the turn give the scroll time to take effect before the offset is read.
    auto turnWheelDown = [&] {
        engine::Director::instance().getTouchDispatcher().dispatchWheel(inView, -1);
        stepFrames(2);
    };

    turnWheelDown();
    const float scrolled = view->getContentOffset().x;
    EXPECT_LT(scrolled, 0);
    touchBegin(inView);
    // The finger rests for two frames, so the view sees a held touch. The 30 frames after the
    // release would show a tree that slides back late.
    stepFrames(2);
    touchEnd(inView);
    stepFrames(30);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, scrolled) << "the tap keeps the tree where it was";
    turnWheelDown();
    // A second turn must go on from where the first ended, so the offset falls below the earlier
    // one.
    EXPECT_LT(view->getContentOffset().x, scrolled);
}

TEST_F(SkillsSceneTest, TheContentEndsAnItemAndALineStepPastTheRightmostButton)
{
    SkillsScene* scene = open();
    float right = 0;
    // Takes the largest left edge, so the width of an item has to be added below: with 400, an
    // item of 60 and a line step of 20 the content is 480 wide.
    for (int id = 0; id < 13; ++id) right = std::max(right, skillButton(scene, id)->getPosition().x);
    const float item = GlobalUtility::sizeProp(ResourceContainer::resourceById(ResourceUpgradeMenuItems)->getSize()).width;
    EXPECT_FLOAT_EQ(scene->getContentWidth(), right + item + scene->getLineStep());
    EXPECT_FLOAT_EQ(scene->getContainer()->getContentSize().width, scene->getContentWidth());
}

TEST_F(SkillsSceneTest, ANarrowTreeIsAsWideAsTheView)
{
    // Without dependencies no skill hangs under another, so the tree shrinks to its roots. Their
    // content would be narrower than the view and is raised to the view's width.
    execute("update tbl_skills set ts_depend_id = -1");
    SkillsScene* scene = open();
    EXPECT_FLOAT_EQ(scene->getContentWidth(), scene->getScrollView()->getViewSize().width);
    EXPECT_EQ(scene->getContainer()->getChildrenCount(), 2u) << "only the two roots";
}

TEST_F(SkillsSceneTest, TheBandAndStripButtonsAndTheBackKeyLeadToTheirScenes)
{
    // Each step leaves the running scene, so the layer is fetched or opened again before it is
    // used; the old pointer must not be followed after a change of scene.
    SkillsScene* scene = open();
    tap(firstItem(scene->getBottomLayer(), 1)); // bottom left: the turrets
    ASSERT_NE(dynamic_cast<TurretsScene*>(runningLayer()), nullptr);
    pressBack();
    scene = dynamic_cast<SkillsScene*>(runningLayer());
    ASSERT_NE(scene, nullptr);
    // The cast to SkillsScene would also accept a class derived from it, so this makes sure that
    // the turrets are really gone.
    EXPECT_EQ(dynamic_cast<TurretsScene*>(scene), nullptr);

    pressBack();
    EXPECT_NE(dynamic_cast<MainMenuScene*>(runningLayer()), nullptr);

    // The main menu is on screen by now, so the shop is opened again for the next way out.
    scene = open();
    tap(firstItem(scene->getTopLayer(), 0));
    EXPECT_NE(dynamic_cast<MainMenuScene*>(runningLayer()), nullptr);

    scene = open();
    tap(firstItem(scene->getBottomLayer(), 0)); // bottom right: play
    EXPECT_NE(dynamic_cast<GameScene*>(runningLayer()), nullptr);
}

// Both shops page with the arrows: each turn shows whole the first button that was cut or hidden
// on the right, and an arrow shows only while there is more its way.
TEST_F(SkillsSceneTest, ThePageArrowsTurnAPageAndHideAtTheEnds)
{
    // The arrows are reached through UpgradeScene, the type both shops share, so one set of checks
    // serves the two.
    for (const bool turrets : {false, true}) {
        SCOPED_TRACE(turrets ? "turrets" : "skills");
        UpgradeScene* scene = run<UpgradeScene>(turrets ? TurretsScene::scene() : SkillsScene::scene());
        ASSERT_NE(scene, nullptr);
        engine::ScrollView* view = scene->getScrollView();
        ASSERT_GT(scene->getContentWidth(), view->getViewSize().width) << "the content must be wider than the view";
        EXPECT_FALSE(scene->getPageBackItem()->isVisible());

        int pages = 0;
        // The bound of ten keeps an arrow that never hides from looping forever; the check after
        // the loop then fails instead.
        for (; scene->getPageOnItem()->isVisible() && pages < 10; ++pages) {
            const float before = view->getContentOffset().x;
            // Measured before the tap, in container coordinates, which scrolling does not change.
            // Adding the new offset gives the button's place in the view: a button at 420 with an
            // offset of -400 stands at 20, still inside, while a negative result would mean that
            // the page had jumped over its left edge.
            const float cut = firstCutOnTheRight(scene);
            tap(scene->getPageOnItem());
            stepFrames(30);
            EXPECT_LT(view->getContentOffset().x, before);
            EXPECT_GE(cut + view->getContentOffset().x, 0) << "no button is skipped";
            EXPECT_TRUE(scene->getPageBackItem()->isVisible());
        }
        EXPECT_GT(pages, 0);
        EXPECT_LT(pages, 10);
        // The arrow may hide only at the very end, so the offset must be the smallest the view
        // allows.
        EXPECT_FLOAT_EQ(view->getContentOffset().x, view->minContainerOffset().x);

        // The way back has no button check, only the bound and the final offset of 0, where the
        // back arrow hides and the other one is offered again.
        for (pages = 0; scene->getPageBackItem()->isVisible() && pages < 10; ++pages) {
            tap(scene->getPageBackItem());
            stepFrames(30);
        }
        EXPECT_FLOAT_EQ(view->getContentOffset().x, 0);
        EXPECT_TRUE(scene->getPageOnItem()->isVisible());
    }
}

TEST_F(SkillsSceneTest, ATreeThatFitsShowsNoArrows)
{
    // Uses the same flat tree as the test of the narrow one: its content is as wide as the view,
    // so there is no page in either direction.
    execute("update tbl_skills set ts_depend_id = -1");
    SkillsScene* scene = open();
    EXPECT_FALSE(scene->getPageBackItem()->isVisible());
    EXPECT_FALSE(scene->getPageOnItem()->isVisible());
}
