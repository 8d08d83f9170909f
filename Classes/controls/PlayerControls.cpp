/*
 * Turns key and pad events into queued touches, so that a held key acts as a finger on the screen.
 * A press in keyChanged begins a touch, beforeFrame drags it after its aim, and the release ends
 * it. The spell finger (m_spell) and the trigger finger (m_firingAt) share one finger number, so
 * each is refused while the other is down. Both belong to the running battle and are dropped when
 * that changes.
 */
#include "controls/PlayerControls.h"

#include <algorithm>

#include "battle/LayerTag.h"
#include "battle/PlayedBattle.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "magic/Magic.h"
#include "magic/MagicButtonBean.h"
#include "magic/MagicManager.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/MenuItemToggle.h"
#include "menus/SceneItem.h"
#include "shell/Button.h"
#include "shell/GlobalUtility.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "utils/Circle.h"

using engine::Key;
using engine::TouchPhase;

namespace {

// The reticle moves by a fixed step per call, not by measured time.
constexpr float kFrame = 1.0f / 60;
// At full tilt the reticle crosses the screen's width in this time.
constexpr float kReticleCrossingSeconds = 1.2f;
constexpr float kReticleRadiusDesign = 14;
const engine::Color4B kReticleColor{120, 230, 255, 255}; // the magic's cyan

// The battle is expected as the first child of the running scene. One that is paused or finished
// is still returned, so callers that need it in play go through battleInPlay.
PlayedBattle* runningBattle()
{
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running || running->getChildren().empty()) return nullptr;
    return dynamic_cast<PlayedBattle*>(running->getChildren().front().get());
}

engine::Vec2 centreOf(const engine::Rect& box)
{
    return {box.midX(), box.midY()};
}

} // namespace

PlayerControls::PlayerControls()
{
    engine::Director::instance().getKeypadDispatcher().addDelegate(this);
}

// Leaves the dispatcher first, so that no key arrives while the battle's state is being dropped.
PlayerControls::~PlayerControls()
{
    engine::Director::instance().getKeypadDispatcher().removeDelegate(this);
    forgetBattle();
}

PlayedBattle* PlayerControls::battleInPlay()
{
    PlayedBattle* battle = runningBattle();
    if (!battle || !battle->getActive() || battle->getGameStatus() != GameStatusPlaying || !MenuContainer::isEmpty())
        return nullptr;
    return battle;
}

std::optional<engine::Vec2> PlayerControls::reticle() const
{
    // The circle can exist before it is drawn, so being attached to the battle is what counts as
    // aiming.
    if (!m_reticle || !m_reticle->getParent()) return std::nullopt;
    return m_reticlePoint;
}

engine::Vec2 PlayerControls::aimPoint(Aim aim) const
{
    return aim == Aim::Pointer ? engine::Director::instance().getPointer() : m_reticlePoint;
}

// The order matters: a change of battle drops the old touches before they could be dragged in the
// new one, and the reticle moves before the aims are compared with it, so that a drag uses this
// frame's point.
void PlayerControls::beforeFrame()
{
    PlayedBattle* battle = runningBattle();
    if (battle != m_battle) forgetBattle();
    m_battle = battle;
    m_focus.follow();
    if (!battle) return;
    moveReticle(battle);
    // A Moved is queued just when the aim differs from the finger's last point. A spell without an
    // aim keeps its finger on the button.
    if (m_spell && m_spell->aimed && aimPoint(m_spell->aim) != m_spell->at) {
        m_spell->at = aimPoint(m_spell->aim);
        MenuFocus::queueTouch(TouchPhase::Moved, m_spell->at);
    }
    if (m_firingAt && *m_firingAt != m_reticlePoint) {
        m_firingAt = m_reticlePoint;
        MenuFocus::queueTouch(TouchPhase::Moved, m_reticlePoint);
    }
}

bool PlayerControls::keyChanged(Key key, bool pressed)
{
    switch (key) {
    case Key::Back:
        // With no spell held the key is reported as not handled here.
        if (!m_spell) return false;
        MenuFocus::queueTouch(TouchPhase::Cancelled, m_spell->at);
        m_spell.reset();
        return true;
    case Key::Digit1: return spellKey(key, MagicButtonStrike, Aim::Pointer, pressed);
    case Key::Digit2: return spellKey(key, MagicButtonStop, Aim::Pointer, pressed);
    case Key::Digit3: return spellKey(key, MagicButtonShield, Aim::Pointer, pressed);
    case Key::PadA:
        // A presses in menus and panels, and casts the strike in play.
        if (!battleInPlay() && !m_spell) return pressed && m_focus.press();
        // Also reached out of play while a spell is held, so that letting go of A still ends the
        // touch it began.
        return spellKey(key, MagicButtonStrike, Aim::Reticle, pressed);
    case Key::PadX: return spellKey(key, MagicButtonStop, Aim::Reticle, pressed);
    case Key::PadY: return spellKey(key, MagicButtonShield, Aim::Reticle, pressed);
    case Key::PadTrigger: trigger(pressed); return true;
    case Key::Space:
    case Key::P:
    case Key::PadStart: return pressed && togglePause();
    case Key::M:
        if (pressed) mute();
        return pressed;
    case Key::Enter: return pressed && m_focus.press();
    case Key::Up: return pressed && m_focus.move(MenuFocus::Direction::Up);
    case Key::Down: return pressed && m_focus.move(MenuFocus::Direction::Down);
    case Key::Left: return pressed && m_focus.move(MenuFocus::Direction::Left);
    case Key::Right: return pressed && m_focus.move(MenuFocus::Direction::Right);
    }
    return false;
}

// The key does what a finger does: down on the spell's button, a drag to the aim while held,
// up there to cast (on the button itself for the shield, which has no aim).
bool PlayerControls::spellKey(Key key, unsigned spell, Aim aim, bool pressed)
{
    if (!pressed) {
        // Letting go of 2 while 1 holds a spell changes nothing: the key that began the touch has
        // to end it.
        if (!m_spell || m_spell->key != key) return false;
        MenuFocus::queueTouch(TouchPhase::Ended, m_spell->aimed ? m_spell->at : m_spell->button);
        m_spell.reset();
        return true;
    }
    PlayedBattle* battle = battleInPlay();
    // One finger at a time, as on the touch screen: a held mouse button or trigger comes first.
    if (!battle || m_spell || m_firingAt || battle->getTouchCount() != 0) return false;
    const MagicManager::Buttons& buttons = MagicManager::getButtons();
    const auto bean = buttons.find(spell);
    if (bean == buttons.end()) return false;
    Button* button = bean->second->getSceneItem()->getButton();
    if (!button || !button->isEnabled()) return true; // still refilling: the key does nothing
    // Makes sure the reticle has a position before aimPoint reads it.
    if (aim == Aim::Reticle) moveReticle(battle);
    const bool aimed = bean->second->getMagic()->getAim() != nullptr;
    // Both points start at the button's centre; without an aim the second stays there, which is
    // also where a cancel lands.
    m_spell = HeldSpell{key, aim, aimed, centreOf(button->rect()), centreOf(button->rect())};
    // The touch has to land on the button before it is dragged away, so Began is queued ahead of
    // Moved.
    MenuFocus::queueTouch(TouchPhase::Began, m_spell->button);
    if (aimed) {
        m_spell->at = aimPoint(aim);
        MenuFocus::queueTouch(TouchPhase::Moved, m_spell->at);
    }
    return true;
}

void PlayerControls::trigger(bool pressed)
{
    if (!pressed) {
        // A press that was refused left m_firingAt empty, so its release queues nothing.
        if (m_firingAt) MenuFocus::queueTouch(TouchPhase::Ended, *m_firingAt);
        m_firingAt.reset();
        return;
    }
    PlayedBattle* battle = battleInPlay();
    if (!battle || m_spell || m_firingAt || battle->getTouchCount() != 0) return;
    moveReticle(battle);
    m_firingAt = m_reticlePoint;
    MenuFocus::queueTouch(TouchPhase::Began, m_reticlePoint);
}

// Pausing and resuming is the back key's work in a battle; other panels are left alone.
bool PlayerControls::togglePause()
{
    PlayedBattle* battle = runningBattle();
    if (!battle || battle->getGameStatus() != GameStatusPlaying) return false;
    const auto& panels = MenuContainer::ids();
    // Goes on with no panel open (to pause) or with the pause panel last in the list (to resume).
    if (!panels.empty() && panels.back() != MenuPause) return false;
    engine::Director::instance().queueBackKey();
    return true;
}

// The sound toggle on the screen is tapped, so that it shows the change; without one on the
// screen the preference flips the way the toggle flips it.
void PlayerControls::mute()
{
    // In a battle in play there are no targets, so the loop finds nothing and the preference is
    // flipped directly.
    for (const MenuFocus::Target& target : MenuFocus::targets()) {
        if (!dynamic_cast<MenuItemToggle*>(target.node)) continue;
        MenuFocus::queueTouch(TouchPhase::Began, centreOf(target.box));
        MenuFocus::queueTouch(TouchPhase::Ended, centreOf(target.box));
        return;
    }
    SettingsManager::setPrefsById(PrefSound, !SettingsManager::prefsById(PrefSound));
    // Comes after the preference is stored, so that the music follows the new value.
    SoundManager::updateBackgroundMusic();
}

void PlayerControls::moveReticle(PlayedBattle* battle)
{
    const engine::Vec2 stick = engine::Director::instance().getStick();
    // Made on first use in each battle, starting at the centre of the screen.
    if (!m_reticle) {
        m_reticle = Circle::create({0, 0}, GlobalUtility::applyDimension(kReticleRadiusDesign), kReticleColor, 24);
        m_reticlePoint = {GlobalUtility::screenWidth() * 0.5f, GlobalUtility::screenHeight() * 0.5f};
    }
    // Drawn once a pad aims: a mouse player never sees it.
    if (!m_reticle->getParent()) {
        // A still stick with no finger held leaves the reticle undrawn and unmoved.
        if (stick == engine::Vec2() && !m_spell && !m_firingAt) return;
        battle->addChildByTag(LayerAim, m_reticle);
    }
    // On a screen 1200 wide, full tilt moves 1200 / 1.2 / 60 = 16.7 a call, or 72 calls from side
    // to side. The width sets the vertical speed too, so that both axes move alike.
    const float speed = GlobalUtility::screenWidth() / kReticleCrossingSeconds * kFrame;
    m_reticlePoint = {std::clamp(m_reticlePoint.x + stick.x * speed, 0.f, GlobalUtility::screenWidth()),
                      std::clamp(m_reticlePoint.y + stick.y * speed, 0.f, GlobalUtility::screenHeight())};
    m_reticle->setPosition(m_reticlePoint);
}

// Queues no Ended or Cancelled for the held touches. Dropping the circle makes the next battle
// start with a centred, undrawn reticle.
void PlayerControls::forgetBattle()
{
    m_spell.reset();
    m_firingAt.reset();
    if (m_reticle) m_reticle->removeFromParentAndCleanup(true);
    m_reticle = nullptr;
    m_battle = nullptr;
}
