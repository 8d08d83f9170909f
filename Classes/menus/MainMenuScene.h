#pragma once

#include "engine/core/Ref.h"
#include "menus/BottomGameMenu.h"
#include "menus/MenuLayer.h"

namespace engine {
class Scene;
} // namespace engine

/// The title screen: background, the start, rate and more-games column and the bottom bar.
/// The back key here ends the program.
class MainMenuScene : public MenuLayer {
public:
    /// A new engine scene holding the title screen; starts the menu music.
    static engine::Scene* scene();
    bool init() override;

    /// The first start after installation goes straight into a battle, later ones to the skills.
    void startGame(engine::Object* sender);
    void rate(engine::Object* sender);
    /// Opens the settings over the title.
    void settings(engine::Object* sender);
    void moreGames(engine::Object* sender);

    BottomGameMenu* getBottomMenu() const { return m_bottomMenu; }
    engine::Menu* getMenu() const { return m_menu; }
    /// The settings button's menu, under the column.
    engine::Menu* getSettingsMenu() const { return m_settingsMenu; }

    void keyBackClicked() override;
    void onEnterTransitionDidFinish() override;
    void cleanup() override;

private:
    /// The line under the painted name, in the player's language.
    void addTagline();

    static MenuItems mButtons;

    engine::Ref<BottomGameMenu> m_bottomMenu;
    engine::Menu* m_menu = nullptr; // a child of the layer
    engine::Menu* m_settingsMenu = nullptr; // a child of the layer
};
