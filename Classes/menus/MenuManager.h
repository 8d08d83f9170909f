#pragma once

#include <map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "menus/BottomSceneMenu.h"
#include "menus/MenuScene.h"
#include "menus/PanelBinding.h"

namespace engine {
class Layer;
class Node;
} // namespace engine

class Rectangle;

/// Owns the three battle panels under their menu ids, the shade laid over the battle while a
/// panel is shown and the bar on it; keeps the stack of shown ids in `MenuContainer`.
class MenuManager : public engine::Object {
public:
    /// Creates the manager, its shade, bar and panels (again, if called again). Once, at launch.
    static void initialize();
    /// Binds a new battle to the panels and empties the stack; at every stage start.
    static void initialize(const PanelBinding& binding);
    /// Lets the panels, the shade and the bar go; at the game's end.
    static void shutdown();
    /// Shows the panel `id` (a `MenuId`) over the bound battle, which stands still under it.
    static void showMenu(unsigned id);
    /// Closes the top panel and shows the one below it; nothing when no panel is shown.
    static void hideMenu();
    /// Makes the panels again in the current language, and has the bound battle draw its words
    /// again; the panel on screen stays there.
    static void relabel();
    static BottomSceneMenu* bottomMenu();

    /// The current manager; null before `initialize()`.
    static MenuManager* instance();
    MenuScene* menuById(unsigned id) const;
    engine::Node* getShade() const;
    engine::Layer* getGameLayer() const { return m_gameLayer; }

    ~MenuManager() override;
    /// Makes the shade, the bar and the panels; through `initialize()` only.
    bool init();

private:
    void bind(const PanelBinding& binding);
    void detach();
    void show(unsigned id);
    void hide();

    static engine::Ref<MenuManager> mMenuManager;
    static engine::Ref<BottomSceneMenu> mBottomSceneMenu;

    engine::Layer* m_gameLayer = nullptr;   // the bound battle scene, owned by the running scene
    engine::Node* m_panelLayer = nullptr;   // the bound battle's layer for the shade and panels
    PanelBinding m_binding;
    engine::Ref<Rectangle> m_shade;
    std::map<unsigned, engine::Ref<MenuScene>> m_menus;
};
