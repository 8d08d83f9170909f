/*
 * Reuses the complete panel's construction with two buttons and another caption.
 */
#include "menus/GameOverMenu.h"

namespace {
constexpr float kCaptionSize = 20;
} // namespace

GameOverMenu* GameOverMenu::create() { return engine::createAutoreleased<GameOverMenu>(); }

bool GameOverMenu::init()
{
    static const SceneItems items = {
        SceneItem::create(0, "btn_replay.png", selectorOf(&GameOverMenu::replay)),
        upgradesItem(1, selectorOf(&CompleteMenu::menu)),
    };
    return initPanel(items);
}

// initItems() calls this while the panel is being built, so the inherited layout gets the failure
// caption.
engine::Label* GameOverMenu::addCaption() { return initCaption("menu.level.failed", kCaptionSize); }

void GameOverMenu::replay(engine::Object*) { replayStage(); }
