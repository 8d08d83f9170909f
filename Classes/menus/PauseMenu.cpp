#include "menus/PauseMenu.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "menus/SettingsPanel.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"

namespace {
constexpr float kCaptionSize = 38;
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
    addCaption(addSettingsButton());
    return true;
}

// Centred a little above the row, apart from it: the row keeps its three buttons. The top of
// the settings button, or of the row without it.
float PauseMenu::addSettingsButton()
{
    static const SceneItems settings = {SceneItem::create(3, "btn_menu.png", selectorOf(&PauseMenu::settings))};
    settings.front()->setWordKey("button.settings");
    engine::Menu* row = getMenu();
    if (!row) return getBackgroundPosition().y;
    const float buttonHeight = row->getChildren().front()->getContentSize().height;
    ResourceItem* buttons = ResourceContainer::resourceById(ResourceButtons);
    engine::Menu* menu = m_settingsMenu = initMenu(buttons->getName(), settings, 3, 1, buttons->getSize());
    if (!menu) return row->getPosition().y + 0.5f * buttonHeight;
    menu->setPosition(row->getPosition().x, row->getPosition().y + 1.3f * buttonHeight);
    addChild(menu, 1);
    return menu->getPosition().y + 0.5f * buttonHeight;
}

// In the middle of the room between the buttons and the frame's top trim.
void PauseMenu::addCaption(float buttonsTop)
{
    engine::Label* caption = m_caption = initCaption("menu.paused", kCaptionSize);
    const float top = getBackgroundPosition().y + getBackground()->getContentSize().height - 2 * getMargin();
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setPosition(GlobalUtility::screenWidth() * 0.5f, (buttonsTop + top) * 0.5f);
    addChild(caption);
}

void PauseMenu::continueGame(engine::Object*) { close(); }
void PauseMenu::replay(engine::Object*) { replayStage(); }
void PauseMenu::menu(engine::Object*) { leaveToSkills(); }
// The panels and the battle's words were drawn in the old language: they are drawn again.
void PauseMenu::settings(engine::Object*) { SettingsPanel::open(relabelCall()); }
