/*
 * Uses the title screen as a player would, by tapping its buttons and pressing the back key, and
 * then looks at the layout, the host methods called and the layer that runs next. Button 0 starts
 * the game, 1 asks for a rating and 2 for more games. The fixture registers both links before it
 * builds the title, because a link the host doesn't offer gets no button. A test that changes the
 * offer therefore has to build a new title.
 */
#include <string>

#include "MenuTest.h"
#include "PanelLayout.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/services/HostBridge.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuItemToggle.h"
#include "battle/GameScene.h"
#include "shell/GlobalUtility.h"
#include "shell/SettingsManager.h"
#include "upgrade/SkillsScene.h"

namespace {

class TitleTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The host offers both title links; each records its name when opened.
        for (const char* name : {"rateIt", "moreGames"}) {
            // The method writes into the fixture through this, so it may be called only while the
            // test object exists.
            engine::HostBridge::registerMethod("com/vantorel/utils/URLUtility", name, "()V", [this, name] {
                m_opened += std::string(name) + ";";
                return engine::HostValue{};
            });
        }
        m_title = engine::createAutoreleased<MainMenuScene>();
        ASSERT_NE(m_title, nullptr);
        runLayer(m_title);
    }

    // Null when the title has no button with that tag, which is how the tests recognise a link
    // left out.
    engine::Node* button(int tag) const { return m_title->getMenu()->getChildByTag(tag); }

    MainMenuScene* m_title = nullptr; // owned by the running scene
    std::string m_opened;
};

TEST_F(TitleTest, StartRateAndMoreGamesStandInACentredColumnClearOfTheBar)
{
    const float middle = GlobalUtility::screenWidth() * 0.5f;
    const engine::Node* bar = m_title->getBottomMenu()->getSoundMenuItem()->getParent();
    // Holds the lower edge of the button before, starting at the top of the screen. With y growing
    // upwards, each box must end below it; half a pixel is allowed for rounding.
    float above = GlobalUtility::screenHeight();
    for (int tag : {0, 1, 2}) {
        SCOPED_TRACE("button " + std::to_string(tag));
        ASSERT_NE(button(tag), nullptr);
        const engine::Rect box = itemRect(button(tag));
        EXPECT_NEAR(box.midX(), middle, 1);
        EXPECT_LE(box.maxY(), above + 0.5f);
        above = box.minY();
        for (const auto& barItem : bar->getChildren())
            EXPECT_FALSE(box.intersectsRect(itemRect(barItem)));
    }
}

TEST_F(TitleTest, RateAndMoreGamesAskTheHost)
{
    tap(button(1));
    tap(button(2));
    EXPECT_EQ(m_opened, "rateIt;moreGames;");
}

TEST_F(TitleTest, ALinkTheHostDoesNotOfferHasNoButton)
{
    // Registering an empty function under the same name withdraws the link, while "moreGames"
    // stays on offer.
    engine::HostBridge::registerMethod("com/vantorel/utils/URLUtility", "rateIt", "()V", {});
    m_title = engine::createAutoreleased<MainMenuScene>();
    runLayer(m_title);
    EXPECT_NE(button(0), nullptr);
    EXPECT_EQ(button(1), nullptr);
    EXPECT_NE(button(2), nullptr);

    // With no methods left at all, the start button is the one child that remains.
    engine::HostBridge::unregisterAll();
    m_title = engine::createAutoreleased<MainMenuScene>();
    runLayer(m_title);
    EXPECT_EQ(m_title->getMenu()->getChildrenCount(), 1u);
    EXPECT_NE(button(0), nullptr);
}

TEST_F(TitleTest, OnlyTheFirstStartAfterInstallationGoesStraightIntoABattle)
{
    tap(button(0));
    // The tap asks for the new scene; a further frame lets it become the running one.
    stepFrames(1);
    EXPECT_NE(dynamic_cast<GameScene*>(runningLayer()), nullptr);
    EXPECT_FALSE(SettingsManager::prefsById(PrefFirstPlay));

    // Two more starts show that the cleared preference stays cleared: the second and the third
    // both lead to the skills.
    for (int start = 0; start < 2; ++start) {
        m_title = engine::createAutoreleased<MainMenuScene>();
        runLayer(m_title);
        tap(button(0));
        stepFrames(1);
        EXPECT_NE(dynamic_cast<SkillsScene*>(runningLayer()), nullptr);
    }
}

TEST_F(TitleTest, TheBackKeyEndsTheProgram)
{
    pressBack();
    EXPECT_TRUE(engine::Director::instance().isEnding());
}

} // namespace
