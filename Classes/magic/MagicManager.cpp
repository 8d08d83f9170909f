/*
 * Creates the spells, keeps the energy they draw on and decides whether a cast may go on. Two
 * timers on the field's node drive it: one adds energy, the other lights or darkens buttons to
 * match. When the finger lifts, `cast` has `decreaseEnergy` check and pay, and only then runs the
 * spell's action. The order is `initialize`, then the button row, which fills the descriptors and
 * starts the timers, and finally `cleanup`.
 */
#include "magic/MagicManager.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "magic/Magic.h"
#include "magic/MagicMenuItem.h"
#include "magic/MagicShield.h"
#include "magic/MagicStop.h"
#include "magic/MagicStrike.h"
#include "magic/SpellField.h"
#include "menus/SceneItem.h"
#include "utils/Bar.h"

MagicManager* MagicManager::mMagicManager = nullptr;

namespace {

const char* const kRefillKey = "increaseEnergy";
const char* const kActivateKey = "activateButtons";

} // namespace

MagicManager* MagicManager::initialize(SpellField* field)
{
    // While an instance is installed, `field` is ignored and that instance is returned. The static
    // pointer does not retain it.
    if (!mMagicManager) mMagicManager = create(field);
    return mMagicManager;
}

MagicManager* MagicManager::create(SpellField* field)
{
    return engine::createAutoreleased<MagicManager>(field);
}

bool MagicManager::init(SpellField* field)
{
    m_field = field;
    addMagic(MagicStrike::create(field), MagicButtonStrike, "btn_magic_strike.png");
    addMagic(MagicStop::create(field), MagicButtonStop, "btn_magic_stop.png");
    addMagic(MagicShield::create(field), MagicButtonShield, "btn_magic_shield.png");
    m_maximumEnergy = Magic::skillValue(SkillMagicEnergy);
    // A higher skill value shortens the interval: with limit 100, value 40 and step 10 it is (100
    // - 40 + 10) * 1 * 0.01 = 0.7 s.
    m_refillInterval = Magic::skillLimit(SkillMagicRefill, 1.0f);
    return true;
}

MagicManager::~MagicManager() = default;

// The button row picks each button's handler by its id when it builds the buttons.
void MagicManager::addMagic(Magic* magic, std::uint32_t id, const char* frame)
{
    if (!magic) return; // its picture is missing: the stage goes on without that spell
    SceneItem* item = SceneItem::create(id, frame, nullptr);
    // These two vectors own the spell and its descriptor; the bean made below only borrows them.
    m_magics.emplace_back(magic);
    m_sceneItems.emplace_back(item);
    m_buttons[id] = MagicButtonBean::create(magic, item);
}

const MagicManager::Buttons& MagicManager::getButtons()
{
    // Gives callers a valid reference to iterate when no instance is installed.
    static const Buttons kNone;
    return mMagicManager ? mMagicManager->m_buttons : kNone;
}

Magic* MagicManager::magicById(std::uint32_t id)
{
    if (!mMagicManager) return nullptr;
    auto found = mMagicManager->m_buttons.find(id);
    return found == mMagicManager->m_buttons.end() ? nullptr : found->second->getMagic();
}

MagicMenuItem* MagicManager::getMagicMenuItem(Magic* magic)
{
    for (const auto& [id, bean] : getButtons()) {
        // The cast relies on the button row storing nothing but `MagicMenuItem` objects in the
        // descriptors. The result is null until the row is built.
        if (bean->getMagic() == magic) return static_cast<MagicMenuItem*>(bean->getSceneItem()->getButton());
    }
    return nullptr;
}

void MagicManager::createEnergyBar(float x, float width)
{
    MagicManager* self = mMagicManager;
    if (!self) return;
    self->m_energy = self->m_maximumEnergy;
    SpellField* field = self->m_field;
    self->m_energyBar = Bar::create(BarBlue, {width, field->getEnergyBarHeight()}, {3, 141, 204, 255},
                                    {0, 0, 0, 150});
    self->m_energyBar->setPosition(x, field->getEnergyBarY());
    field->addStatus(self->m_energyBar);
    engine::Node* timers = field->timerHost();
    // The callbacks capture nothing and go through `mMagicManager`, so a tick that comes after
    // `cleanup` does nothing.
    timers->schedule(kRefillKey, [](float) { increaseEnergy(); }, self->m_refillInterval);
    // Interval 0 runs this on every frame.
    timers->schedule(kActivateKey, [](float) { activateButtons(); }, 0);
}

Bar* MagicManager::getEnergyBar()
{
    return mMagicManager ? mMagicManager->m_energyBar : nullptr;
}

void MagicManager::increaseEnergy()
{
    MagicManager* self = mMagicManager;
    if (!self) return;
    self->m_energy = std::min(self->m_energy + 1, self->m_maximumEnergy);
    self->showEnergy();
}

void MagicManager::activateButtons()
{
    if (!mMagicManager) return;
    const float energy = mMagicManager->m_energy;
    for (const auto& [id, bean] : getButtons()) {
        Button* button = bean->getSceneItem()->getButton();
        if (!button) continue;
        // Energy equal to the cost is enough: at cost 30, 30 lights the button and 29 darkens it.
        // `MagicMenuItem` also refuses to light while its sweep runs.
        if (energy - bean->getMagic()->getEnergyCost() >= 0) {
            button->activate();
        } else {
            button->disable();
        }
    }
}

bool MagicManager::decreaseEnergy(float cost)
{
    MagicManager* self = mMagicManager;
    // All checks come before the payment, so a refused cast leaves energy and cooldown untouched.
    if (!self || self->m_energy - cost < 0) return false;
    // The button is that of the field's current spell while the cost comes from the caller, so
    // both must concern the same spell.
    Magic* current = self->m_field->getMagic();
    MagicMenuItem* button = getMagicMenuItem(current);
    if (!button) return false;
    const bool tapOnShield = current == magicById(MagicButtonShield);
    // The shield needs a release on its button, the others a release off theirs. Strike dropped
    // back on its own button has true against false and is refused.
    if (button->getInTouch() != tapOnShield) return false;
    self->m_energy -= cost;
    self->showEnergy();
    // Paying starts the cooldown.
    button->reset();
    return true;
}

void MagicManager::cast(Magic* magic)
{
    if (magic && decreaseEnergy(magic->getEnergyCost())) magic->doAction();
}

void MagicManager::updateEnergyBar(float energy)
{
    if (!mMagicManager) return;
    // Stored without clamping; the next refill step brings a value above the maximum back down to
    // it.
    mMagicManager->m_energy = energy;
    mMagicManager->showEnergy();
}

void MagicManager::showEnergy()
{
    // The gauge takes a fraction: 45 of 60 gives 0.75. There is no bar before `createEnergyBar`.
    if (m_energyBar) m_energyBar->updateBar(m_energy / m_maximumEnergy);
}

void MagicManager::cleanup()
{
    MagicManager* self = mMagicManager;
    if (!self) return;
    // Buttons leave the scene first, while their descriptors and their target, the menu, are still
    // held. The beans go before the spells and descriptors they borrow. A second call finds no
    // instance and returns.
    for (const auto& [id, bean] : self->m_buttons) {
        if (Button* button = bean->getSceneItem()->getButton()) button->removeFromParentAndCleanup(true);
        bean->getSceneItem()->setButton(nullptr);
        bean->getMagic()->cleanup();
    }
    self->m_buttons.clear();
    self->m_magics.clear();
    self->m_sceneItems.clear();
    self->m_magicMenu = nullptr;
    mMagicManager = nullptr;
}

void MagicManager::setMagicMenu(engine::Object* menu)
{
    if (mMagicManager) mMagicManager->m_magicMenu = menu;
}

float MagicManager::getEnergy()
{
    return mMagicManager ? mMagicManager->m_energy : 0;
}

float MagicManager::getMaximumEnergy()
{
    return mMagicManager ? mMagicManager->m_maximumEnergy : 0;
}

float MagicManager::getRefillInterval()
{
    return mMagicManager ? mMagicManager->m_refillInterval : 0;
}
