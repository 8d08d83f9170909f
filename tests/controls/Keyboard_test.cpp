// Keys play the battle and the panels through the touch path.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "battle/GameScene.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "magic/Magic.h"
#include "magic/MagicButtonBean.h"
#include "magic/MagicManager.h"
#include "magic/MagicShield.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/SceneItem.h"
#include "shell/Button.h"
#include "shell/SettingsManager.h"
#include "upgrade/SkillsScene.h"

namespace {

using engine::Key;

// Keys go into the director's queue and reach the controls as frames are played. Each test then
// looks at the spells, panels or settings the keys should have changed.
class KeyboardTest : public ControlsTest {
protected:
    /// Plays until the spell's button has refilled.
    void waitForSpell(unsigned spell)
    {
        // Gives up after 1800 frames, 30 s of play. The assertion below then fails the test but
        // leaves only this helper, so the caller still runs on.
        Button* button = MagicManager::getButtons().at(spell)->getSceneItem()->getButton();
        for (int frame = 0; frame < 60 * 30 && !button->isEnabled(); ++frame) play(1);
        ASSERT_TRUE(button->isEnabled());
    }

    // A magic may have no aim, or one that is not attached to any node; neither counts as shown.
    static bool onScreen(const Magic* magic) { return magic->getAim() && magic->getAim()->getParent(); }

    // The screen is the first child of the running scene. Without a scene or a child the result is
    // null, which a dynamic_cast passes on, so the check fails instead of crashing.
    static engine::Node* runningScreen()
    {
        engine::Scene* running = engine::Director::instance().getRunningScene();
        return running && !running->getChildren().empty() ? running->getChildren().front().get() : nullptr;
    }
};

TEST_F(KeyboardTest, ASpellKeyAimsAtThePointerWhileHeldAndCastsWhereItIsReleased)
{
    startBattle();
    for (const auto& [key, spell] : {std::pair{Key::Digit1, MagicButtonStrike}, {Key::Digit2, MagicButtonStop}}) {
        SCOPED_TRACE(int(spell));
        // Waits for each spell in turn, as casting the strike has just spent energy.
        waitForSpell(spell);
        Magic* magic = MagicManager::magicById(spell);
        const float energy = MagicManager::getEnergy();
        pointAt({300, 200});
        press(key);
        ASSERT_TRUE(onScreen(magic));
        EXPECT_NEAR(magic->centerAim().x, 300, 1);
        EXPECT_NEAR(magic->centerAim().y, 200, 1);
        pointAt({350, 150});
        // Moving the pointer alone changes nothing; the aim follows when the controls run before
        // the next frame.
        play(2);
        EXPECT_NEAR(magic->centerAim().x, 350, 1);
        release(key);
        EXPECT_FALSE(onScreen(magic));
        // The cast lands at the second point, not at (300, 200) where the key went down.
        EXPECT_NEAR(magic->getCenter().x, 350, 1);
        EXPECT_NEAR(magic->getCenter().y, 150, 1);
        // Asks for a drop of only half the cost, so energy gained while the frames ran does not
        // fail the check.
        EXPECT_LT(MagicManager::getEnergy(), energy - MagicManager::kEnergyCost / 2);
    }
}

TEST_F(KeyboardTest, TheShieldKeyRaisesTheShield)
{
    startBattle();
    waitForSpell(MagicButtonShield);
    const float energy = MagicManager::getEnergy();
    press(Key::Digit3);
    release(Key::Digit3);
    // The cast to the shield's own type gives access to its state, and null if another kind of
    // magic is registered under this id.
    auto* shield = dynamic_cast<MagicShield*>(MagicManager::magicById(MagicButtonShield));
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->getInAction());
    EXPECT_LT(MagicManager::getEnergy(), energy - MagicManager::kEnergyCost / 2);
}

TEST_F(KeyboardTest, EscapeCancelsAHeldSpellWithoutPausing)
{
    startBattle();
    waitForSpell(MagicButtonStrike);
    Magic* strike = MagicManager::magicById(MagicButtonStrike);
    const float energy = MagicManager::getEnergy();
    pointAt({300, 200});
    press(Key::Digit1);
    ASSERT_TRUE(onScreen(strike));
    // Escape arrives through the back key's own queue, not as a key press.
    engine::Director::instance().queueBackKey();
    play(2);
    EXPECT_FALSE(onScreen(strike));
    EXPECT_TRUE(MenuContainer::isEmpty());
    release(Key::Digit1);
    // Letting go of the key after the cancel must not cast. The energy may have grown meanwhile
    // but not fallen.
    EXPECT_GE(MagicManager::getEnergy(), energy);

    // Without a spell held, Escape is the back key again: it pauses.
    engine::Director::instance().queueBackKey();
    play(2);
    EXPECT_FALSE(MenuContainer::isEmpty());
}

TEST_F(KeyboardTest, SpaceAndPPauseAndResume)
{
    GameScene* battle = startBattle();
    for (Key key : {Key::Space, Key::P}) {
        SCOPED_TRACE(int(key));
        press(key);
        ASSERT_FALSE(MenuContainer::isEmpty());
        EXPECT_EQ(MenuContainer::ids().back(), MenuPause);
        EXPECT_FALSE(battle->getActive());
        // The same key again, with no release in between: each key down toggles the pause.
        press(key);
        EXPECT_TRUE(MenuContainer::isEmpty());
        EXPECT_TRUE(battle->getActive());
    }
}

TEST_F(KeyboardTest, MMutesAndUnmutes)
{
    startBattle();
    // The sound has to start switched on, or the two toggles below would prove the opposite.
    ASSERT_TRUE(SettingsManager::prefsById(PrefSound));
    press(Key::M);
    EXPECT_FALSE(SettingsManager::prefsById(PrefSound));
    // On the pause panel the bar's toggle is tapped, and shows it.
    press(Key::Space);
    press(Key::M);
    EXPECT_TRUE(SettingsManager::prefsById(PrefSound));
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButtonOfAPanelAndTheArrowsMoveTheFocus)
{
    GameScene* battle = startBattle();
    // The pause panel: continue (tag 0), replay (1) and menu (2) in a row, the settings (3) above.
    const auto focusedTag = [this] { return m_controls->focus().focused()->getTag(); };
    press(Key::Space);
    // The first Enter shows where the focus is (the top button), later ones press it.
    press(Key::Enter);
    ASSERT_TRUE(m_controls->focus().isShown());
    EXPECT_EQ(focusedTag(), 3);
    press(Key::Down);
    EXPECT_EQ(focusedTag(), 1);
    press(Key::Left);
    EXPECT_EQ(focusedTag(), 0);
    press(Key::Enter);
    EXPECT_TRUE(MenuContainer::isEmpty()) << "continue pressed";
    EXPECT_TRUE(battle->getActive());

    // The panel opens anew without a shown focus, so Enter again only shows it on the top button.
    // Down then leads to replay (1) and Right to menu (2).
    press(Key::Space);
    press(Key::Enter);
    press(Key::Down);
    press(Key::Right);
    ASSERT_EQ(focusedTag(), 2);
    // Four frames instead of two, to let the change of screen take place before the running scene
    // is read.
    press(Key::Enter, 4);
    EXPECT_NE(dynamic_cast<SkillsScene*>(runningScreen()), nullptr) << "menu leaves for the skills";
    EXPECT_FALSE(m_controls->focus().isShown()) << "the focus does not follow onto another screen";
}

} // namespace
