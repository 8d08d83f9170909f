#include "battle/FirstBattleHints.h"

#include <cmath>

#include "battle/HintedBattle.h"
#include "battle/LayerTag.h"
#include "battle/Turret.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "magic/MagicManager.h"
#include "magic/MagicMenuItem.h"
#include "menus/SceneItem.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "utils/Rectangle.h"

namespace {

const char* const kUpdateKey = "firstBattleHints";
constexpr float kTextSize = 13;
constexpr float kPadding = 6;
// Of the free field's width a hint takes, from its left edge: no enemy stops that near the
// wall, so the hint hides none of them once they stand and shoot.
constexpr float kFieldShare = 0.28f;
constexpr engine::Color4B kBackColor{20, 24, 34, 200};
// Sweeping fire: this long at the trigger without a kill while the turret turned this far.
constexpr float kSweepSeconds = 3;
constexpr float kSweepDegrees = 60;

const char* keyOf(FirstBattleHints::Hint hint)
{
    switch (hint) {
    case FirstBattleHints::HintFire: return "hint.fire";
    case FirstBattleHints::HintFocus: return "hint.focus";
    case FirstBattleHints::HintSpell: return "hint.spell";
    case FirstBattleHints::HintArmed: return "hint.armed";
    case FirstBattleHints::HintNone: break;
    }
    return "";
}

bool anySpellReady()
{
    for (const auto& [id, bean] : MagicManager::getButtons()) {
        Button* button = bean->getSceneItem()->getButton();
        if (button && button->isEnabled()) return true;
    }
    return false;
}

} // namespace

FirstBattleHints* FirstBattleHints::create(HintedBattle* battle)
{
    return engine::createAutoreleased<FirstBattleHints>(battle);
}

bool FirstBattleHints::init(HintedBattle* battle)
{
    m_scene = battle;
    m_lastEnergy = MagicManager::getEnergy();
    m_panel = engine::Node::create();
    m_panel->setVisible(false);
    battle->addChildByTag(LayerAim, m_panel);
    // Its text comes with the first hint shown: given now, it would be rendered once more for
    // the width and once for the alignment, in the frame that builds the battle.
    m_label = FontUtility::create("", GlobalUtility::applyDimension(kTextSize));
    if (!m_label) return false;
    const engine::Rect field = battle->getBattleArea();
    m_label->setDimensions({field.size.width * kFieldShare, 0});
    m_label->setHorizontalAlignment(engine::TextHAlignment::Center);
    m_panel->addChild(m_label, 1);
    battle->timerHost()->schedule(kUpdateKey, [this](float dt) { update(dt); });
    return true;
}

FirstBattleHints::~FirstBattleHints() = default;

void FirstBattleHints::update(float dt)
{
    Turret* turret = m_scene->getTurret();
    const bool firing = turret && turret->getIsInAction();
    m_fired = m_fired || firing;

    const int kills = m_scene->getKills();
    if (kills > m_lastKills) {
        if (m_sweeping) m_focused = true; // a kill after the hint: the fire was on one enemy
        m_firingTime = 0;
        m_sweptDegrees = 0;
    }
    m_lastKills = kills;
    if (firing && turret->getSprite()) {
        const float rotation = turret->getSprite()->getRotation();
        m_firingTime += dt;
        m_sweptDegrees += std::fabs(rotation - m_lastRotation);
        m_lastRotation = rotation;
        if (m_firingTime >= kSweepSeconds && m_sweptDegrees >= kSweepDegrees) m_sweeping = true;
    } else if (turret && turret->getSprite()) {
        m_lastRotation = turret->getSprite()->getRotation();
    }

    // Energy only drops when a spell is paid for.
    const float energy = MagicManager::getEnergy();
    if (energy < m_lastEnergy) {
        m_cast = true;
        if (m_wasArmed) m_armedCast = true;
    }
    m_lastEnergy = energy;
    m_wasArmed = m_scene->getArmedMagic() != nullptr;
    show(wanted());
}

void FirstBattleHints::setSuspended(bool suspended)
{
    m_panel->setVisible(!suspended && m_shown != HintNone);
}

FirstBattleHints::Hint FirstBattleHints::wanted() const
{
    if (!m_scene->getActive()) return m_shown; // under a panel: nothing changes
    if (m_scene->getGameStatus() != GameStatusPlaying) return HintNone;
    if (m_scene->getArmedMagic() && !m_armedCast) return HintArmed;
    if (!m_fired) return HintFire;
    if (m_sweeping && !m_focused) return HintFocus;
    if (!m_cast && anySpellReady()) return HintSpell;
    return HintNone;
}

void FirstBattleHints::show(Hint hint)
{
    if (hint == m_shown) return;
    m_shown = hint;
    m_panel->setVisible(hint != HintNone);
    if (hint != HintNone) layOut(hint);
}

void FirstBattleHints::relabel()
{
    if (m_shown != HintNone) layOut(m_shown);
}

// The hint's text by the wall, on a box of its own.
void FirstBattleHints::layOut(Hint hint)
{
    FontUtility::update(m_label, keyOf(hint), "");
    m_panel->removeChildByTag(0);
    const engine::Size text = m_label->getContentSize();
    const float padding = GlobalUtility::applyDimension(kPadding);
    const engine::Rect field = m_scene->getBattleArea();
    const engine::Vec2 origin(field.origin.x + 2 * padding, field.midY() - text.height * 0.5f);
    m_label->setPosition(origin.x, origin.y);
    Rectangle* back = Rectangle::create({origin.x - padding, origin.y - padding, text.width + 2 * padding,
                                         text.height + 2 * padding},
                                        kBackColor);
    m_panel->addChild(back, 0, 0);
}
