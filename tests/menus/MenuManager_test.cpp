/*
 * Checks the stack of panels over a battle. Showing a panel pushes its id and puts the panel into
 * the battle's container above a shared shade; hiding it pops the id and brings back the panel
 * below, if there is one. The container holds just the topmost panel, while MenuContainer
 * remembers the ids. The battle stands still until the last panel is hidden. Manager and stack are
 * reached statically, so every test first binds a new battle through runBattle.
 */
#include <vector>

#include "MenuTest.h"

#include "engine/scene/Layer.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/MenuItemToggle.h"
#include "menus/MenuManager.h"

namespace {

using Stack = std::vector<unsigned>;

// Gives the manager's own panel for the id, so the tests can compare it by pointer with what is in
// the container.
MenuScene* panel(unsigned id) { return MenuManager::instance()->menuById(id); }

class PanelStackTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        m_battle = runBattle();
    }

    /// The container holds the shade (z 0, tag 0) and exactly the panel `id` (z 1, tag 1).
    void expectShown(unsigned id) const
    {
        engine::Node* container = m_battle->menuContainer();
        // A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_EQ(container->getChildrenCount(), 2u);
        engine::Node* shade = container->getChildByTag(0);
        ASSERT_EQ(shade, MenuManager::instance()->getShade());
        EXPECT_EQ(shade->getZOrder(), 0);
        engine::Node* shown = container->getChildByTag(1);
        EXPECT_EQ(shown, panel(id));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getZOrder(), 1);
    }

    void expectNothingShown() const
    {
        // Container and stack are separate records of what is shown, so both have to be empty.
        EXPECT_EQ(m_battle->menuContainer()->getChildrenCount(), 0u);
        EXPECT_TRUE(MenuContainer::isEmpty());
    }

    BattleStandIn* m_battle = nullptr;
};

TEST_F(PanelStackTest, APanelOverAnotherReplacesItUntilItIsHidden)
{
    MenuManager::showMenu(MenuPause);
    expectShown(MenuPause);
    EXPECT_EQ(MenuContainer::ids(), Stack{MenuPause});
    // The bar lies on the shade, so it is on screen with every panel.
    EXPECT_EQ(MenuManager::bottomMenu()->getSoundMenuItem()->getParent()->getParent(),
              MenuManager::instance()->getShade());

    MenuManager::showMenu(MenuComplete);
    expectShown(MenuComplete);
    EXPECT_EQ(MenuContainer::ids(), (Stack{MenuPause, MenuComplete}));

    MenuManager::hideMenu();
    expectShown(MenuPause);
    EXPECT_EQ(MenuContainer::ids(), Stack{MenuPause});

    MenuManager::hideMenu();
    expectNothingShown();
}

TEST_F(PanelStackTest, TheSameIdTwiceStacksTwiceAndComesBackOnce)
{
    MenuManager::showMenu(MenuGameOver);
    MenuManager::showMenu(MenuGameOver);
    // Both entries stand for the same panel object, so the container still has two children, shade
    // and panel, while the stack has two ids.
    expectShown(MenuGameOver);
    EXPECT_EQ(MenuContainer::ids(), (Stack{MenuGameOver, MenuGameOver}));

    MenuManager::hideMenu();
    expectShown(MenuGameOver);
    EXPECT_EQ(MenuContainer::ids(), Stack{MenuGameOver});

    MenuManager::hideMenu();
    expectNothingShown();
}

TEST_F(PanelStackTest, TheLastHideResumesTheBattleWhereItStood)
{
    stepSeconds(1);
    const int ticks = m_battle->ticks();
    const float walked = m_battle->walked();
    // Without some movement before the pause, the comparisons below would hold even for a battle
    // that never ran.
    ASSERT_GT(ticks, 0);
    ASSERT_GT(walked, 0);

    // Panel over panel and back: the battle must stay frozen throughout and still thaw at the end.
    MenuManager::showMenu(MenuPause);
    // A second passes in each state: under the first panel, under the second, and after the inner
    // hide. The last one would show a battle that thaws while a panel is still up.
    stepSeconds(1);
    MenuManager::showMenu(MenuComplete);
    stepSeconds(1);
    MenuManager::hideMenu();
    stepSeconds(1);
    EXPECT_EQ(m_battle->ticks(), ticks);
    EXPECT_FLOAT_EQ(m_battle->walked(), walked);

    MenuManager::hideMenu();
    stepSeconds(1);
    // One second at a tick every 0.25 s gives 4 ticks and 100 pixels. The exact count also shows
    // that the three paused seconds are not made up for.
    EXPECT_EQ(m_battle->ticks(), ticks + 4);
    EXPECT_NEAR(m_battle->walked(), walked + BattleStandIn::kWalkSpeed, 0.01f);
}

TEST_F(PanelStackTest, CallsWithNothingToShowOrHideChangeNothing)
{
    MenuManager::hideMenu();
    expectNothingShown();

    // Ids without a panel are not shown and not stacked.
    MenuManager::showMenu(7);
    expectNothingShown();

    // Before a battle is bound there is nowhere to show a panel.
    MenuManager::initialize();
    MenuManager::showMenu(MenuPause);
    expectNothingShown();
}

TEST_F(PanelStackTest, ANewStageEmptiesTheStackAndGetsThePanelsAgain)
{
    MenuManager::showMenu(MenuPause);
    MenuManager::showMenu(MenuComplete);

    engine::Ref<BattleStandIn> next = BattleStandIn::create();
    MenuManager::initialize(next->binding());
    EXPECT_TRUE(MenuContainer::isEmpty());
    // The new binding came while two panels were stacked. Shade and panel must have left the old
    // container, since a node can have just one parent.
    EXPECT_EQ(m_battle->menuContainer()->getChildrenCount(), 0u);
    for (unsigned id : {MenuPause, MenuComplete, MenuGameOver}) EXPECT_EQ(panel(id)->getScene(), next.get());

    MenuManager::showMenu(MenuPause);
    EXPECT_EQ(next->menuContainer()->getChildByTag(1), panel(MenuPause));
    EXPECT_EQ(next->menuContainer()->getChildByTag(0), MenuManager::instance()->getShade());
}

} // namespace
