/*
 * Checks on three surface sizes that the battle's layout keeps its pieces apart, by comparing
 * boxes instead of drawn pictures. One test starts sixty stages in turn and holds each enemy's
 * path against the free field and the HUD boxes. The other opens three panels over a battle,
 * compares their controls with the touch areas below, then taps those areas to see that nothing
 * answers. The helpers ahead of the fixture gather the boxes and print them in failure messages.
 */
#include <string>

#include <gtest/gtest.h>

#include "battle/Enemy.h"
#include "battle/GameScene.h"
#include "battle/LevelLoader.h"
#include "engine/runtime/Director.h"
#include "engine/scene/MenuItem.h"
#include "magic/MagicManager.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/MenuManager.h"
#include "shell/GlobalUtility.h"
#include "support/BattleFixture.h"

namespace {

std::string named(const engine::Rect& r)
{
    // Appended piece by piece: GCC 12 at -O2 warns falsely on a chain of + here.
    std::string text = "(";
    // The first three numbers each bring their own separator; the height is added last, so the
    // text ends without a stray comma.
    for (float v : {r.origin.x, r.origin.y, r.size.width}) text += std::to_string(v) + ", ";
    return text + std::to_string(r.size.height) + ")";
}

// Shared edges count as inside, so a box that exactly fills the outer one passes.
bool inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

// Every menu item shown under `node`, as screen boxes.
void collectMenuItems(engine::Node* node, std::vector<engine::Rect>* boxes)
{
    // Stopping here drops the whole subtree: a visible item under a hidden parent is not
    // collected.
    if (!node->isVisible()) return;
    if (dynamic_cast<engine::MenuItem*>(node)) boxes->push_back(node->visibleWorldBox());
    for (const engine::Ref<engine::Node>& child : node->getChildren()) collectMenuItems(child, boxes);
}

class FreeFieldTest : public BattleTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The surface takes the test's parameter, so each test body runs once per size in the list at
    // the end.
    engine::Size surfaceSize() const override { return GetParam(); }
    void SetUp() override
    {
        BattleTest::SetUp();
        engine::Director::instance().setDrawingEnabled(false); // boxes only
    }
};

} // namespace

// Every enemy of every stage walks, stops and shoots where no button, bar or label covers it:
// its lane strip, from the wall to the right edge and as high as it stands, meets no HUD box.
TEST_P(FreeFieldTest, EveryEnemyOfStagesOneToSixtyStaysInTheFreeField)
{
    const float screenWidth = GlobalUtility::screenWidth();
    for (int stage = 1; stage <= 60; ++stage) {
        setStoredStage(stage);
        GameScene* battle = startBattle();
        const engine::Rect field = battle->getBattleArea();
        const std::vector<engine::Rect> hud = battle->hudBoxes();
        ASSERT_GT(field.size.height, 0) << "stage " << stage;
        for (const auto& wave : LevelLoader::mLevelLoader->getWaves()) {
            for (const auto& group : wave) {
                for (const auto& enemy : group) {
                    const engine::Vec2 stop = enemy->getTargetPosition();
                    const float height = Enemy::standingHeight(*enemy->getData());
                    // The width is what remains from the field's left edge to the screen's right
                    // edge, so the strip covers the whole walk in and not just the spot where the
                    // enemy stops.
                    const engine::Rect lane(field.origin.x, stop.y, screenWidth - field.origin.x, height);
                    const engine::Rect standing(stop.x, stop.y, enemy->getContentSize().width, height);
                    const std::string what = "stage " + std::to_string(stage) + " " + enemy->getData()->getName() +
                                             " lane " + named(lane) + " field " + named(field);
                    EXPECT_TRUE(inside(standing, field)) << what;
                    // An enemy without a parent has not been sent in yet. Those of the first group
                    // are already in the scene and may have started walking, so the off-screen
                    // rule is not asked of them.
                    if (!enemy->getParent()) {
                        EXPECT_GE(enemy->getPosition().x, screenWidth) << what << ": waits off-screen";
                    }
                    // Start and stop share one height, which is what lets a single horizontal
                    // strip stand for the whole path.
                    EXPECT_FLOAT_EQ(enemy->getPosition().y, stop.y) << what;
                    EXPECT_GE(lane.minY(), field.minY()) << what;
                    EXPECT_LE(lane.maxY(), field.maxY()) << what;
                    for (const engine::Rect& box : hud) EXPECT_FALSE(lane.intersectsRect(box)) << what << " HUD " << named(box);
                }
            }
        }
        // Each stage's battle is taken down before the next starts, so sixty of them do not pile
        // up on the director or in the autorelease pool.
        engine::Director::instance().popToNothing();
        engine::AutoreleasePool::drain();
    }
}

// A panel's buttons and the bar under it never land on a battle control that is still to be
// seen, and nothing of the battle reacts while a panel is up.
TEST_P(FreeFieldTest, PanelControlsAvoidTheBattleControlsAndTheBattleIgnoresTaps)
{
    setStoredStage(1);
    GameScene* battle = startBattle();
    for (unsigned panel : {MenuPause, MenuComplete, MenuGameOver}) {
        MenuManager::showMenu(panel);
        std::vector<engine::Rect> controls;
        collectMenuItems(battle->getLayer(LayerMenu), &controls);
        // With no controls found, the overlap loop below would pass without comparing anything.
        ASSERT_FALSE(controls.empty()) << panel;
        for (const auto& area : battle->getTouchAreas()) {
            if (!area->isVisible() || !area->getParent()) continue;
            const engine::Rect below = area->visibleWorldBox();
            for (const engine::Rect& control : controls)
                EXPECT_FALSE(control.intersectsRect(below)) << "panel " << panel << " control " << named(control)
                                                            << " over " << named(below);
        }
        const float energy = MagicManager::getEnergy();
        // Hidden areas are tapped too, unlike in the loop above. Energy was noted before the taps
        // and must match exactly after them, although a frame runs after each tap: a cast would
        // lower it, and a battle still running could raise it.
        for (const auto& area : battle->getTouchAreas()) {
            const engine::Rect below = area->visibleWorldBox();
            const engine::Vec2 centre(below.midX(), below.midY());
            touchBegin(centre);
            touchEnd(centre);
            stepFrames(1);
        }
        EXPECT_EQ(battle->getMagic(), nullptr) << panel;
        EXPECT_EQ(MagicManager::getEnergy(), energy) << panel;
        EXPECT_EQ(MenuContainer::ids(), std::vector<unsigned>{panel}) << "the pause button under the panel";
        MenuManager::hideMenu();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FreeFieldTest,
                         ::testing::Values(engine::Size(800, 480), engine::Size(1280, 720), engine::Size(1920, 1080)));
