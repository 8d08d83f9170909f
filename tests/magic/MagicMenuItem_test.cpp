/*
 * Drives one button through releases, resets and stepped frames, and checks when it lights up and
 * what it remembers of the last release. Each test gets a fresh button in a running scene, so that
 * stepped frames can advance its sweep. The cycle has a fixed order: reset() darkens the button
 * and starts the sweep, the frames run it out, and a separate activate() lights it again.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "magic/MagicEnergySprite.h"
#include "magic/MagicMenuItem.h"
#include "shell/GlobalUtility.h"
#include "support/HeadlessFixture.h"

namespace {

class MagicMenuItemTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        GlobalUtility::initialize();
        // A time delay of 0.2 s sweeps in 360 / 60 + 6 = 12 frames.
        m_button = MagicMenuItem::create("magic_buttons.plist", "btn_magic_strike.png", {50, 50}, 0.2f);
        ASSERT_NE(m_button, nullptr);
        m_button->setPosition(100, 100);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(m_button);
        engine::Director::instance().runWithScene(scene);
    }

    // Hands the touch straight to up(), with no press before it.
    void release(engine::Vec2 location)
    {
        m_button->up(engine::Touch::create(0, location));
    }

    MagicMenuItem* m_button = nullptr;
};

} // namespace

TEST_F(MagicMenuItemTest, StaysDarkWhileItsSweepRunsThenActivates)
{
    m_button->reset();
    EXPECT_FALSE(m_button->isEnabled());
    EXPECT_TRUE(m_button->getEnergySprite()->getInProgress());
    m_button->activate();
    EXPECT_FALSE(m_button->isEnabled()) << "activation is refused during the sweep";

    // Exactly the sweep worked out in SetUp; a longer delay there needs more frames here and
    // below.
    stepFrames(12);
    EXPECT_FALSE(m_button->getEnergySprite()->getInProgress());
    EXPECT_FALSE(m_button->isEnabled()) << "the sweep alone does not light it";
    m_button->activate();
    EXPECT_TRUE(m_button->isEnabled());
}

TEST_F(MagicMenuItemTest, InTouchTellsWhetherTheLastTouchEndedOverTheButton)
{
    const engine::Size size = m_button->getContentSize();
    // The position is taken as the lower left corner, so half the size further is the middle.
    release({100 + size.width / 2, 100 + size.height / 2});
    EXPECT_TRUE(m_button->getInTouch());
    m_button->activate(); // already lit: nothing changes
    EXPECT_TRUE(m_button->getInTouch()) << "kept until the button is activated again";

    m_button->reset();
    stepFrames(12);
    m_button->activate();
    EXPECT_FALSE(m_button->getInTouch());

    release({100 + size.width + 10, 100});
    EXPECT_FALSE(m_button->getInTouch());
}
