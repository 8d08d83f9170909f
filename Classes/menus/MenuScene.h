#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Geometry.h"
#include "menus/MenuLayer.h"
#include "menus/PanelBinding.h"
#include "menus/StageSummary.h"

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
    void updateScene(const PanelBinding& binding);
    engine::Layer* getScene() const { return m_scene; }
    /// How the panel closes itself: given by the manager that shows it.
    void setClose(std::function<void()> close) { m_close = std::move(close); }
    /// How the panels and their battle are drawn again in a new language: given by the manager.
    void setRelabel(std::function<void()> relabel) { m_relabel = std::move(relabel); }
    /// Where the free area for the panels starts: the top of the bar under them. Set by the
    /// manager before it makes the panels.
    static void setFloor(float y) { mFloor = y; }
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
    /// The figures of the bound stage; none without a bound battle.
    std::optional<StageSummary> stageSummary() const;
    /// Hides the panel (and shows the one below it, if any).
    void close();
    const std::function<void()>& relabelCall() const { return m_relabel; }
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
    static float mFloor;

    float m_margin = 0;
    engine::Vec2 m_backgroundPosition;
    engine::Sprite* m_background = nullptr; // a child of the panel
    engine::Layer* m_scene = nullptr;       // the bound battle, owned by the running scene
    std::function<StageSummary()> m_summary;
    std::function<void()> m_replay;
    std::function<void()> m_close;
    std::function<void()> m_relabel;
    SceneItems m_items;
    engine::Menu* m_menu = nullptr;         // a child of the panel
};
