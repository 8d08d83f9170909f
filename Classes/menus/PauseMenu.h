#pragma once

#include "menus/MenuScene.h"

/// The pause panel (menu id 0): continue, replay and menu in a row, the settings above it.
class PauseMenu : public MenuScene {
public:
    /// A new autoreleased panel; null when its layer cannot be built.
    static PauseMenu* create();
    bool init() override;

    void continueGame(engine::Object* sender);
    void replay(engine::Object* sender);
    void menu(engine::Object* sender);
    void settings(engine::Object* sender);

private:
    void addSettingsButton();
};
