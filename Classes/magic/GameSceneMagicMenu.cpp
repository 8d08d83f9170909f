/*
 * Lays out one button per entry of the magic manager's button map and turns presses into calls on
 * the matching spell. Pressing strike or stop puts an aim on the field, while pressing shield only
 * makes it the current spell. No press pays energy or casts; that happens later in
 * `MagicManager::cast`. The manager must be installed before `init`, since without it the map is
 * empty and no row or gauge appears.
 */
#include "magic/GameSceneMagicMenu.h"

#include "magic/Magic.h"
#include "magic/MagicManager.h"
#include "magic/MagicMenuItem.h"
#include "magic/SpellField.h"
#include "menus/SceneItem.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"

GameSceneMagicMenu* GameSceneMagicMenu::create(SpellField* field)
{
    return engine::createAutoreleased<GameSceneMagicMenu>(field);
}

GameSceneMagicMenu::~GameSceneMagicMenu() = default;

bool GameSceneMagicMenu::init(SpellField* field)
{
    MagicManager::setMagicMenu(this); // the buttons only borrow their target
    ResourceItem* sheet = ResourceContainer::resourceById(ResourceMagicButtons);
    const float margin = GlobalUtility::applyDimension(5);
    const float gap = GlobalUtility::applyDimension(2);
    const MagicManager::Buttons& buttons = MagicManager::getButtons();
    engine::Vec2 p;
    bool first = true;
    for (const auto& [id, bean] : buttons) {
        SceneItem* item = bean->getSceneItem();
        MagicMenuItem* button =
            MagicMenuItem::create(sheet->getName(), item->getButtonName(), sheet->getSize(), bean->getMagic()->getTimeDelay());
        if (!button) return false;
        button->setTarget(this);
        button->setDownSelector(handlerOf(id));
        // The row width depends on a button's size, so it is worked out once the first button
        // exists, taking all as equally wide. Three buttons of width 60 with gap 2 need 60 * 3 + 2
        // * 2 = 184.
        if (first) {
            const float n = float(buttons.size());
            const float rowWidth = button->getContentSize().width * n + gap * (n - 1);
            p = {GlobalUtility::screenWidth() - (margin + rowWidth), margin + field->getEnergyBarHeight()};
            MagicManager::createEnergyBar(p.x, rowWidth);
            first = false;
        }
        button->setPosition(p);
        // From here on the manager finds the button through its descriptor.
        item->setButton(button);
        field->addStatus(button);
        field->registerTouchArea(button);
        // Each button starts dark, with its sweep running.
        button->reset();
        p.x += gap + button->getContentSize().width;
    }
    return true;
}

Selector GameSceneMagicMenu::handlerOf(std::uint32_t id)
{
    switch (id) {
    case MagicButtonStrike: return selectorOf(&GameSceneMagicMenu::doStrike);
    case MagicButtonStop: return selectorOf(&GameSceneMagicMenu::doStop);
    default: return selectorOf(&GameSceneMagicMenu::doShield);
    }
}

void GameSceneMagicMenu::doStrike(engine::Object*)
{
    // Null when the spell could not be created.
    if (Magic* magic = MagicManager::magicById(MagicButtonStrike)) magic->addAim();
}

void GameSceneMagicMenu::doStop(engine::Object*)
{
    if (Magic* magic = MagicManager::magicById(MagicButtonStop)) magic->addAim();
}

void GameSceneMagicMenu::doShield(engine::Object*)
{
    if (Magic* magic = MagicManager::magicById(MagicButtonShield)) magic->runMagic();
}
