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
    engine::Label* getCaption() const { return m_caption; }
    engine::Menu* getSettingsMenu() const { return m_settingsMenu; }

private:
    float addSettingsButton();
    void addCaption(float buttonsTop);

    engine::Label* m_caption = nullptr;      // a child of the panel
    engine::Menu* m_settingsMenu = nullptr;  // a child of the panel
};
