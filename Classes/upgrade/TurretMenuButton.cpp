/*
 * Makes a turret's card and writes on it whether the turret is equipped or owned. init stores the
 * record, sets the selector, registers the button for touches and then calls showOwnership. That
 * method reads only the button's own copy, so whoever changes the active or equipped flag must
 * call it again for the word to follow.
 */
#include "upgrade/TurretMenuButton.h"

#include "engine/scene/Label.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/LocalizedString.h"
#include "shell/Scene.h"

namespace {
constexpr float kOwnershipFontSize = 9;
// The card's gold trim reaches a tenth of the way down; the word goes under it, above the turret.
constexpr float kOwnershipTopShare = 0.11f;
constexpr int kOwnershipZOrder = 2;
const engine::Color3B kEquippedColor{140, 220, 120};
const engine::Color3B kOwnedColor{226, 230, 238};
} // namespace

TurretMenuButton* TurretMenuButton::create(const DBTurret& turret, const std::string& fileName,
                                           const engine::Size& size, Scene* scene,
                                           Selector selector)
{
    return engine::createAutoreleased<TurretMenuButton>(turret, fileName, size, scene, selector);
}

bool TurretMenuButton::init(const DBTurret& turret, const std::string& fileName,
                            const engine::Size& size, Scene* scene, Selector selector)
{
    if (!TiledSpriteButton::init(fileName, 2, 1, size, scene, nullptr)) return false;
    m_turret = turret;
    setDownSelector(selector);
    scene->registerTouchArea(this);
    m_ownership = FontUtility::create("", GlobalUtility::applyDimension(kOwnershipFontSize));
    // The button still works without its label; showOwnership then returns at once.
    if (m_ownership) {
        m_ownership->setOutline(1);
        addChild(m_ownership, kOwnershipZOrder);
    }
    showOwnership();
    return true;
}

void TurretMenuButton::showOwnership()
{
    if (!m_ownership) return;
    // Equipped counts only together with active: a turret that is not active gets no word,
    // whatever its equipped flag says.
    const bool equipped = m_turret.getActive() && m_turret.getEquipped();
    m_ownership->setString(equipped ? localizedString("field.equipped")
                                    : m_turret.getActive() ? localizedString("field.owned") : "");
    m_ownership->setFontColor(equipped ? kEquippedColor : kOwnedColor);
    const engine::Size card = getContentSize();
    // Measured after the text is set, because the word is centred by its own width.
    const engine::Size text = m_ownership->getContentSize();
    // The word's top lies 11 percent below the card's top: on a card 100 high, a text 12 high is
    // placed at 89 - 12 = 77.
    m_ownership->setPosition((card.width - text.width) * 0.5f, card.height * (1 - kOwnershipTopShare) - text.height);
}
