#include <string>
#include <vector>

#include "MenuTest.h"
#include "PanelLayout.h"

#include "battle/GameScene.h"
#include "db/LocalRecords.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "menus/CompleteMenu.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/MenuItemToggle.h"
#include "menus/MenuManager.h"
#include "menus/PauseMenu.h"
#include "engine/services/HostBridge.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/Language.h"
#include "shell/LocalizedString.h"
#include "upgrade/SkillsScene.h"

namespace {

MenuScene* panel(unsigned id) { return MenuManager::instance()->menuById(id); }

// What a panel button leads to, once it has hidden its panel.
enum class Leads { BackToTheBattle, OutOfTheBattle };

struct PanelButtons {
    unsigned id;
    std::vector<Leads> buttons; // by tag, left to right
};

class PanelButtonTest : public MenuTest, public ::testing::WithParamInterface<PanelButtons> {};

// The position in the row's list doubles as the button's tag, and the growing x shows that the
// tags also run from left to right.
TEST_P(PanelButtonTest, EachButtonHidesItsPanelFirst)
{
    const PanelButtons& row = GetParam();
    engine::Menu* buttons = panel(row.id)->getMenu();
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->getChildrenCount(), row.buttons.size());
    float lastX = -1;
    for (std::size_t tag = 0; tag < row.buttons.size(); ++tag) {
        SCOPED_TRACE("button " + std::to_string(tag));
        engine::Node* button = buttons->getChildByTag(int(tag));
        ASSERT_NE(button, nullptr);
        EXPECT_GT(itemRect(button).origin.x, lastX);
        lastX = itemRect(button).origin.x;

        // Each button gets a battle of its own, since the previous tap may have left the scene.
        engine::Ref<BattleStandIn> battle = runBattle(); // kept past a scene change
        MenuManager::showMenu(row.id);
        tap(button);
        stepFrames(1);
        // The record of open panels and the battle's own node are checked separately: one could be
        // emptied while the other still holds the panel.
        EXPECT_TRUE(MenuContainer::isEmpty());
        EXPECT_EQ(battle->menuContainer()->getChildrenCount(), 0u);
        if (row.buttons[tag] == Leads::BackToTheBattle) {
            EXPECT_EQ(runningLayer(), battle.get());
            // Being the running layer is not enough, as a battle left paused would be that too;
            // the tick count has to grow within a second.
            const int ticks = battle->ticks();
            stepSeconds(1);
            EXPECT_GT(battle->ticks(), ticks);
        } else {
            EXPECT_NE(dynamic_cast<SkillsScene*>(runningLayer()), nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelButtonTest,
    ::testing::Values(
        // continue, replay, menu
        PanelButtons{MenuPause, {Leads::BackToTheBattle, Leads::BackToTheBattle, Leads::OutOfTheBattle}},
        // menu
        PanelButtons{MenuComplete, {Leads::OutOfTheBattle}},
        // replay, menu
        PanelButtons{MenuGameOver, {Leads::BackToTheBattle, Leads::OutOfTheBattle}}));

TEST_F(MenuTest, ReplayRestartsTheStageInTheSameBattle)
{
    struct ReplayButton {
        unsigned panel;
        int tag;
    };
    // Replay is the second button of the pause panel but the first of the game-over panel, hence
    // the tags 1 and 0.
    for (const ReplayButton replay : {ReplayButton{MenuPause, 1}, ReplayButton{MenuGameOver, 0}}) {
        SCOPED_TRACE("panel " + std::to_string(replay.panel));
        engine::Scene* scene = GameScene::scene();
        runScene(scene);
        auto* battle = dynamic_cast<GameScene*>(runningLayer());
        ASSERT_NE(battle, nullptr);
        // The kills and the lost status are set away from their starting values, so that the
        // checks below can tell a restart from a battle that was merely resumed.
        battle->setKills(5);
        battle->setGameStatus(GameStatusLost);
        MenuManager::showMenu(replay.panel);
        tap(panel(replay.panel)->getMenu()->getChildByTag(replay.tag));
        stepFrames(1);
        EXPECT_TRUE(MenuContainer::isEmpty());
        EXPECT_EQ(runningLayer(), battle);
        EXPECT_EQ(battle->getKills(), 0);
        EXPECT_EQ(battle->getGameStatus(), GameStatusPlaying);
        EXPECT_TRUE(battle->getActive());
    }
}

// Fills the text of the key in the current language, so the expectation follows the language
// instead of fixing its wording.
std::string filled(const char* key, const std::string& value)
{
    return FontUtility::format(localizedString(key), {value});
}

void expectRows(const CompleteMenu* menu, const StageFigures& figures)
{
    EXPECT_EQ(menu->getStageLabel()->getString(), filled("menu.level.stage", std::to_string(figures.stage)));
    EXPECT_EQ(menu->getKillsLabel()->getString(), filled("menu.level.kills", std::to_string(figures.kills)));
    // The percent sign is added after formatting, not taken from the localized text: a life of 85
    // is put into the text first and "%" follows it.
    EXPECT_EQ(menu->getLifeLabel()->getString(), filled("menu.level.life", std::to_string(figures.life)) + "%");
    EXPECT_EQ(menu->getCoinsLabel()->getString(), filled("field.format.colon", std::to_string(figures.coins)));
}

// The parameter is a panel id. Both panels used here have to be a CompleteMenu, which each test
// asserts before reading rows.
class StatisticsTest : public MenuTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(StatisticsTest, RowsShowTheFiguresOfTheStageEachTimeThePanelOpens)
{
    auto* menu = dynamic_cast<CompleteMenu*>(panel(GetParam()));
    ASSERT_NE(menu, nullptr);
    const StageFigures first{7, 12, 85, 40};
    engine::Ref<BattleStandIn> battle = BattleStandIn::create();
    MenuManager::initialize(finishedBattle(battle, first));

    MenuManager::showMenu(GetParam());
    expectRows(menu, first);
    MenuManager::hideMenu();
    // The second opening with unchanged figures catches rows that are filled from their own
    // earlier text instead of from the format.
    MenuManager::showMenu(GetParam());
    expectRows(menu, first);
    MenuManager::hideMenu();

    // Every figure differs from the first set and two are zero, so a row left unrefreshed or a
    // zero treated as missing would show.
    const StageFigures next{8, 0, 100, 0};
    battle = BattleStandIn::create();
    MenuManager::initialize(finishedBattle(battle, next));
    MenuManager::showMenu(GetParam());
    expectRows(menu, next);
    MenuManager::hideMenu();
}

TEST_P(StatisticsTest, WithoutABattleTheRowsKeepTheirText)
{
    auto* menu = dynamic_cast<CompleteMenu*>(panel(GetParam()));
    ASSERT_NE(menu, nullptr);
    // The text may come from an earlier test, so it is read here and compared with itself instead
    // of with a fixed string.
    const std::string before = menu->getStageLabel()->getString();
    runBattle(); // not a battle scene: nothing to read
    MenuManager::showMenu(GetParam());
    EXPECT_EQ(menu->getStageLabel()->getString(), before);
}

INSTANTIATE_TEST_SUITE_P(EndOfStagePanels, StatisticsTest, ::testing::Values(MenuComplete, MenuGameOver));

struct Screen {
    engine::Size size;
    float banner; // height the host keeps for adverts along the top
};

// The panels are laid out once for the screen; on every screen everything sits inside the
// background, between the bottom bar and the banner, with the rows between the caption and
// the buttons.
class PanelLayoutTest : public MenuTest, public ::testing::WithParamInterface<Screen> {
protected:
    engine::Size surfaceSize() const override { return GetParam().size; }

    void SetUp() override
    {
        MenuTest::SetUp();
        // Without a banner the layout made by the base fixture stands, and the steps below are
        // skipped.
        if (GetParam().banner == 0) return;
        const float banner = GetParam().banner;
        // The order matters: the host method has to be registered before the device set-up asks
        // for the height, and the panels have to be laid out again after that. The assertion
        // between them makes sure the banner height really arrived.
        engine::HostBridge::registerMethod("com/vantorel/utils/AdsUtility", "getAdsHeight", "()F",
                                           [banner] { return engine::HostValue{banner}; });
        GlobalUtility::initByDeviceType();
        ASSERT_EQ(GlobalUtility::heightAds(), banner);
        MenuManager::initialize();
    }

    void TearDown() override
    {
        // The records and the language are global and would otherwise leak from the new-record
        // test into the next one.
        LocalRecords::forgetLastSet();
        Language::reset();
        MenuTest::TearDown();
        // The next test reads the screen afresh, without the banner.
        GlobalUtility::shutdown();
    }
};

// Edges may touch, and half a unit of overhang is forgiven on each side: with an outer left edge
// at 10, an inner one at 9.6 passes and one at 9.4 fails.
bool inside(const engine::Rect& inner, const engine::Rect& outer)
{
    constexpr float kSlack = 0.5f;
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

TEST_P(PanelLayoutTest, EverythingSitsInsideTheBackgroundAboveTheBar)
{
    const float width = GlobalUtility::screenWidth();
    const float height = GlobalUtility::screenHeight();
    MenuItemToggle* sound = MenuManager::bottomMenu()->getSoundMenuItem();
    const float barTop = sound->getPosition().y + sound->getContentSize().height;
    EXPECT_LE(placedRect(sound).maxX(), width);

    for (unsigned id : {MenuPause, MenuComplete, MenuGameOver}) {
        SCOPED_TRACE("panel " + std::to_string(id));
        MenuScene* shown = panel(id);
        const engine::Rect background = placedRect(shown->getBackground());
        // Equal gaps on the left and right mean the panel is centred: on a width of 480, edges at
        // 90 and 390 leave 90 on both sides.
        EXPECT_NEAR(background.minX(), width - background.maxX(), 1);
        EXPECT_GE(background.minY(), barTop + 2 * shown->getMargin() - 0.5f);
        // With a height of 480 and a banner of 75 the panel may reach up to 405, plus the slack.
        EXPECT_LE(background.maxY(), height - GlobalUtility::heightAds() + 0.5f);
        for (const auto& button : shown->getMenu()->getChildren())
            EXPECT_TRUE(inside(itemRect(button), background));

        if (auto* pause = dynamic_cast<PauseMenu*>(shown)) {
            const engine::Rect caption = pause->getCaption()->boundingBox();
            EXPECT_TRUE(inside(caption, background));
            EXPECT_GT(caption.minY(), itemRect(pause->getSettingsMenu()->getChildren().front()).maxY());
        }
        auto* complete = dynamic_cast<CompleteMenu*>(shown);
        // The pause panel has no rows of figures, so the rest does not apply to it.
        if (!complete) continue;
        const float buttonsTop = itemRect(shown->getMenu()->getChildren().front()).maxY();
        // Holds the lower edge of the row above, starting from the panel's top. If the first row
        // spans 260 to 280, the next may reach up to 260.5, which proves both the order and the
        // lack of overlap.
        float rowAbove = background.maxY();
        for (engine::Label* row : {complete->getStageLabel(), complete->getKillsLabel(),
                                   complete->getLifeLabel(), complete->getCoinsLabel()}) {
            const engine::Rect box = placedRect(row);
            EXPECT_TRUE(inside(box, background));
            EXPECT_GT(box.minY(), buttonsTop);
            EXPECT_LE(box.maxY(), rowAbove + 0.5f);
            rowAbove = box.minY();
        }
    }
}

// Three records at once make the longest new-record line: in every language it shows, whole,
// clear of the panel's trim, between the rows and the buttons.
TEST_P(PanelLayoutTest, ANewRecordLineOfThreeRecordsStaysInsideThePanel)
{
    // Three records must really be set here, or the line under test would be shorter than the
    // worst case.
    ASSERT_EQ(LocalRecords::stageEnded({1, true, 14, 66, 30000}).size(), 3u);
    auto* complete = dynamic_cast<CompleteMenu*>(panel(MenuComplete));
    ASSERT_NE(complete, nullptr);
    const engine::Rect background = placedRect(complete->getBackground());
    const float clear = 2 * complete->getMargin(); // the trim and a margin beside it
    // Narrowed at the sides only: with a margin of 10 and a background from 100 to 380, the line
    // has to stay between 120 and 360.
    const engine::Rect inner(background.minX() + clear, background.minY(), background.size.width - 2 * clear,
                             background.size.height);
    for (const Language::Entry& language : Language::available()) {
        SCOPED_TRACE(language.code);
        ASSERT_TRUE(Language::set(language.code));
        // Comes after the language change and before the panel is shown, so that the panel is set
        // up in the language under test.
        MenuManager::initialize(finishedBattle(runBattle(), {1, 14, 100, 66}));
        MenuManager::showMenu(MenuComplete);
        engine::Label* line = complete->getRecordLabel();
        ASSERT_TRUE(line->isVisible());
        // Looks for a record's name in the text itself, because a line that had lost part of its
        // content would fit the box more easily.
        EXPECT_NE(line->getString().find(localizedString("records.name.fastest_win")), std::string::npos);
        const engine::Rect box = line->boundingBox();
        EXPECT_TRUE(inside(box, inner)) << box.minX() << ".." << box.maxX() << " in " << inner.minX() << ".." << inner.maxX();
        EXPECT_GT(box.minY(), itemRect(complete->getMenu()->getChildren().front()).maxY());
        EXPECT_LE(box.maxY(), placedRect(complete->getCoinsLabel()).minY() + 0.5f);
        MenuManager::hideMenu();
    }
}

// The size 800 by 480 appears twice, without and with a banner of 75, so the two cases differ in
// the banner alone.
INSTANTIATE_TEST_SUITE_P(Screens, PanelLayoutTest,
                         ::testing::Values(Screen{{480, 320}, 0}, Screen{{800, 480}, 0},
                                           Screen{{1280, 720}, 0}, Screen{{800, 480}, 75}));

} // namespace
