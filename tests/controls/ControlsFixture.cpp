/*
 * Sets up a battle with fresh settings and player controls, feeds keys and pointer positions to
 * the shared director, and clears them again afterwards so that the next test starts without them.
 */
#include "ControlsFixture.h"

#include "engine/runtime/Director.h"
#include "menus/MenuContainer.h"
#include "shell/SettingsManager.h"

void ControlsTest::SetUp()
{
    BattleTest::SetUp();
    SettingsManager::shutdown(); // the defaults, written into this test's store
    SettingsManager::initialize();
    MenuContainer::reset();
    m_controls = std::make_unique<PlayerControls>();
}

void ControlsTest::TearDown()
{
    // The controls go while the battle and the settings still exist, the reverse of the order in
    // SetUp.
    m_controls.reset();
    engine::Director::instance().setPointer({});
    engine::Director::instance().setStick({});
    BattleTest::TearDown();
    SettingsManager::shutdown();
}

void ControlsTest::play(int frames)
{
    for (int i = 0; i < frames; ++i) {
        m_controls->beforeFrame();
        stepFrames(1);
    }
}

void ControlsTest::press(engine::Key key, int frames)
{
    engine::Director::instance().queueKey(key, true);
    play(frames);
}

void ControlsTest::release(engine::Key key, int frames)
{
    engine::Director::instance().queueKey(key, false);
    play(frames);
}

void ControlsTest::pointAt(engine::Vec2 point)
{
    engine::Director& director = engine::Director::instance();
    // The pointer's y runs down from the top: on a height of 320, scene y 200 becomes 120.
    director.setPointer({point.x, director.getWinSize().height - point.y});
}
