// A pad, plugged in as SDL's virtual joystick, plays through the desktop's event mapping.
#include <SDL.h>

#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "EventMapper.h"
#include "GameSink.h"
#include "NoApplication.h"
#include "battle/GameScene.h"
#include "battle/Turret.h"
#include "engine/runtime/Director.h"
#include "magic/Magic.h"
#include "magic/MagicButtonBean.h"
#include "magic/MagicManager.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/SceneItem.h"
#include "shell/Button.h"

namespace {

// Input takes the whole way here: the virtual joystick's state becomes SDL events, the mapper
// turns them into calls on the sink, and the controls act on what reaches the director. The
// helpers set a state on the pad and then pump, since nothing arrives before the events are
// polled.
class GamepadTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The off-screen window never has the focus, without which SDL drops pad input.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // If this fails, the test body is skipped but TearDown still runs, and it copes with a
        // missing mapper and joystick.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        m_mapper = std::make_unique<EventMapper>(m_sink, engine::Director::instance().getWinSize());
    }
    void TearDown() override
    {
        // Unplugging pumps events through the mapper, so it has to come before the mapper is reset
        // and SDL's controller part is shut down.
        unplug();
        m_mapper.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        ControlsTest::TearDown();
    }

    void plugIn()
    {
        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&pad);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_GE(index, 0) << SDL_GetError();
        m_joystick = SDL_JoystickOpen(index);
        ASSERT_NE(m_joystick, nullptr) << SDL_GetError();
        // Triggers rest at the low end of a joystick's range.
        SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
        pump();
    }
    void unplug()
    {
        // Makes a second call harmless: a test may unplug the pad itself before TearDown does so
        // again.
        if (!m_joystick) return;
        // The instance id is read while the joystick is open. Detaching wants a device index,
        // which can shift as devices come and go, so the loop finds it again by the id.
        const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        pump();
    }
    /// Lets SDL turn the pad's state into events and hands them to the host's mapping, then
    /// plays `frames` frames.
    void pump(int frames = 2)
    {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) m_mapper->handle(event);
        play(frames);
    }
    void button(SDL_GameControllerButton which, bool down, int frames = 2)
    {
        // The button keeps this state until it is set again, so every press needs a release.
        SDL_JoystickSetVirtualButton(m_joystick, which, down ? 1 : 0);
        pump(frames);
    }
    void axis(SDL_GameControllerAxis which, Sint16 value, int frames = 2)
    {
        SDL_JoystickSetVirtualAxis(m_joystick, which, value);
        pump(frames);
    }

    // The sink is built from the application, so this member must stay declared before it.
    NoApplication m_app;
    GameSink m_sink{m_app};
    std::unique_ptr<EventMapper> m_mapper;
    SDL_Joystick* m_joystick = nullptr;
};

TEST_F(GamepadTest, APadIsOpenedWhenPluggedInAndClosedWhenPulledOut)
{
    ASSERT_EQ(m_mapper->padCount(), 0);
    plugIn();
    EXPECT_EQ(m_mapper->padCount(), 1);
    unplug();
    EXPECT_EQ(m_mapper->padCount(), 0);
}

TEST_F(GamepadTest, TheStickMovesTheReticleTheTriggerFiresThereAndACastsTheStrikeThere)
{
    GameScene* battle = startBattle();
    plugIn();
    EXPECT_FALSE(m_controls->reticle()) << "no reticle before the pad aims";
    // Full right for 20 frames, a third of a second, then back to the centre so that the reticle
    // stops before its place is noted.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767, 20);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    ASSERT_TRUE(m_controls->reticle());
    const engine::Vec2 reticle = *m_controls->reticle();
    EXPECT_GT(reticle.x, engine::Director::instance().getWinSize().width * 0.6f) << "moved right from the middle";

    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_TRUE(battle->getTurret()->getIsInAction());
    // Back to the low end and not to 0, which on this range is a trigger pulled halfway.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    EXPECT_FALSE(battle->getTurret()->getIsInAction());

    Button* strikeButton = MagicManager::getButtons().at(MagicButtonStrike)->getSceneItem()->getButton();
    // Waits at most 1800 frames, 30 s of play, for the button to refill.
    for (int frame = 0; frame < 60 * 30 && !strikeButton->isEnabled(); ++frame) play(1);
    const float energy = MagicManager::getEnergy();
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    Magic* strike = MagicManager::magicById(MagicButtonStrike);
    EXPECT_NEAR(strike->getCenter().x, reticle.x, 1);
    EXPECT_NEAR(strike->getCenter().y, reticle.y, 1);
    // Half the cost is enough of a drop to prove the cast, and leaves room for energy gained
    // during the frames played since.
    EXPECT_LT(MagicManager::getEnergy(), energy - MagicManager::kEnergyCost / 2);
}

TEST_F(GamepadTest, StartPausesTheDpadMovesTheFocusAndAPressesIt)
{
    GameScene* battle = startBattle();
    plugIn();
    button(SDL_CONTROLLER_BUTTON_START, true);
    button(SDL_CONTROLLER_BUTTON_START, false);
    ASSERT_FALSE(MenuContainer::isEmpty());
    EXPECT_EQ(MenuContainer::ids().back(), MenuPause);

    // The first press shows the focus on the top button (the settings, tag 3); down reaches
    // the row's middle (replay, 1), left its first (continue, 0).
    const auto focusedTag = [this] { return m_controls->focus().focused()->getTag(); };
    for (SDL_GameControllerButton pad : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                         SDL_CONTROLLER_BUTTON_DPAD_LEFT}) {
        button(pad, true);
        button(pad, false);
        // Stops the test before focusedTag reads a focused button that may not be there.
        ASSERT_TRUE(m_controls->focus().isShown());
    }
    EXPECT_EQ(focusedTag(), 0);
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(MenuContainer::isEmpty()) << "continue pressed";
    EXPECT_TRUE(battle->getActive());
}

} // namespace
