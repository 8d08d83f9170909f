#include "menus/PauseMenu.h"

#include "engine/scene/Label.h"
#include "menus/MenuManager.h"
#include "shell/GlobalUtility.h"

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

void PauseMenu::continueGame(engine::Object*) { MenuManager::hideMenu(); }
void PauseMenu::replay(engine::Object*) { replayStage(); }
void PauseMenu::menu(engine::Object*) { leaveToSkills(); }
