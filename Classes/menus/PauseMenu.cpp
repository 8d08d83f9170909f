#include "menus/PauseMenu.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "menus/SettingsPanel.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"

namespace {
constexpr float kCaptionSize = 38;
constexpr float kCaptionLineHeight = 1.2f;
} // namespace

PauseMenu* PauseMenu::create() { return engine::createAutoreleased<PauseMenu>(); }

bool PauseMenu::init()
{
    static const SceneItems items = {
        SceneItem::create(0, "btn_continue.png", selectorOf(&PauseMenu::continueGame)),
        SceneItem::create(1, "btn_replay.png", selectorOf(&PauseMenu::replay)),
        upgradesItem(2, selectorOf(&PauseMenu::menu)),
    };
    if (!MenuScene::init(items)) return false;
    setItems(items);
    addSettingsButton();

    // The caption's box starts at the origin and spans the screen, so its top-aligned,
    // centred text hangs from a line just above the middle of the screen.
    engine::Label* caption = initCaption("menu.paused", kCaptionSize);
    caption->setHorizontalAlignment(engine::TextHAlignment::Center);
    caption->setDimensions({GlobalUtility::screenWidth(),
                            GlobalUtility::screenHeight() * 0.5f +
                                caption->getFontSize() * kCaptionLineHeight});
    addChild(caption);
    return true;
}

// Centred a little above the row, apart from it: the row keeps its three buttons.
void PauseMenu::addSettingsButton()
{
    static const SceneItems settings = {SceneItem::create(3, "btn_menu.png", selectorOf(&PauseMenu::settings))};
    settings.front()->setWordKey("button.settings");
    engine::Menu* row = getMenu();
    ResourceItem* buttons = ResourceContainer::resourceById(ResourceButtons);
    engine::Menu* menu = initMenu(buttons->getName(), settings, 3, 1, buttons->getSize());
    if (!row || !menu) return;
    const float buttonHeight = row->getChildren().front()->getContentSize().height;
    menu->setPosition(row->getPosition().x, row->getPosition().y + 1.3f * buttonHeight);
    addChild(menu, 1);
}

void PauseMenu::continueGame(engine::Object*) { close(); }
void PauseMenu::replay(engine::Object*) { replayStage(); }
void PauseMenu::menu(engine::Object*) { leaveToSkills(); }
// The panels and the battle's words were drawn in the old language: they are drawn again.
void PauseMenu::settings(engine::Object*) { SettingsPanel::open(relabelCall()); }
