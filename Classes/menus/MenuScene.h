#pragma once

#include <utility>

#include "engine/core/Geometry.h"
#include "menus/MenuLayer.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

/// Base of the battle panels: a framed background centred in the free area above the bottom
/// bar, a row of tiled buttons near its lower edge, and the freeze of the bound battle while
/// the panel is shown.
class MenuScene : public MenuLayer {
public:
    using MenuLayer::init;
    /// Lays out the background and, for a non-empty `items`, the button row, its buttons
    /// `buttonScale` times their design size.
    bool init(const SceneItems& items, float buttonScale = 1);

    /// Binds the battle whose statistics the panel shows and which it freezes.
    void updateScene(engine::Layer* layer);
    engine::Layer* getScene() const { return m_scene; }
    /// A caption of `key`'s text at the design font size `size`, not yet added.
    engine::Label* initCaption(const char* key, float size);

    virtual engine::Menu* getMenu() const;
    virtual void setMenu(engine::Menu* menu);
    /// The panel comes up: the bound battle stands still.
    virtual void show();
    /// The panel goes: the bound battle resumes where it stood.
    virtual void hide();

    float getMargin() const { return m_margin; }
    /// Bottom-left corner of the background.
    engine::Vec2 getBackgroundPosition() const { return m_backgroundPosition; }
    engine::Sprite* getBackground() const { return m_background; }

protected:
    /// Keeps the panel's button descriptors for its life.
    void setItems(SceneItems items) { m_items = std::move(items); }
    /// Hides the panel, then restarts the stage of the bound battle.
    void replayStage();
    /// Hides the panel, then leaves the battle for the skills scene.
    void leaveToSkills();
    /// The button that leaves for the skills scene, named after where it leads.
    static SceneItem* upgradesItem(std::uint32_t id, Selector selector);

private:
    void addButtonRow(const SceneItems& items, float buttonScale);

    /// Whether a panel holds the bound battle frozen (the panels share one battle).
    static bool mBattleFrozen;

    float m_margin = 0;
    engine::Vec2 m_backgroundPosition;
    engine::Sprite* m_background = nullptr; // a child of the panel
    engine::Layer* m_scene = nullptr;       // the bound battle, owned by the running scene
    SceneItems m_items;
    engine::Menu* m_menu = nullptr;         // a child of the panel
};
