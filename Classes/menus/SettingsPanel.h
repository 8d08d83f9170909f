#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Menu.h"
#include "menus/MenuLayer.h"

namespace engine {
class MenuItemSprite;
}

class Rectangle;

/// The settings, over the title screen or the pause panel: music and effects volume (a strip
/// to drag or tap, and buttons a step down and up, heard at once), full screen, the game
/// speed, hit feedback, high-contrast health strips and the language. Every change is stored
/// at once. While it is open the menus under it rest; the back key or its back button closes it.
class SettingsPanel : public MenuLayer {
public:
    /// Opens the panel over the running scene; the open one when there is one. The scene under
    /// it passes `afterLanguageChange` when its words must be made again in a new language: it
    /// runs as the panel closes.
    static SettingsPanel* open(std::function<void()> afterLanguageChange = {});
    /// The open panel, or null.
    static SettingsPanel* current();
    bool init() override;

    void close(engine::Object* sender = nullptr);
    /// A row's value button by its row, top first (tests and keys reach them through the menu).
    engine::MenuItemSprite* valueButton(int row) const;
    /// The box of a volume strip in scene coordinates: row 0 music, row 1 effects.
    engine::Rect stripBox(int row) const;

    enum Row { RowMusic, RowEffects, RowFullscreen, RowSpeed, RowFeedback, RowContrast, RowLanguage, RowCount };

    bool keyChanged(engine::Key key, bool pressed) override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void onExit() override;

    void musicDown(engine::Object* sender);
    void musicUp(engine::Object* sender);
    void effectsDown(engine::Object* sender);
    void effectsUp(engine::Object* sender);
    void toggleFullscreen(engine::Object* sender);
    void nextSpeed(engine::Object* sender);
    void toggleFeedback(engine::Object* sender);
    void toggleContrast(engine::Object* sender);
    void nextLanguage(engine::Object* sender);

private:
    /// Lays the rows out again with the stored values; the buttons are made anew.
    void build();
    engine::MenuItemSprite* button(const std::string& text, Selector selector, float height, float widthShare = 1);
    void addRow(int row, const char* key, const std::string& value, Selector selector, float widthShare = 1);
    void addVolumeRow(int row, const char* key, int pref, Selector down, Selector up);
    void setVolume(int pref, int volume);
    /// The volume preference whose strip holds `point`, if any.
    std::optional<int> stripAt(engine::Vec2 point) const;
    void dragStrip(int pref, engine::Vec2 point);
    float rowY(int row) const;

    static SettingsPanel* mOpen; // the running scene holds it

    std::function<void()> m_afterLanguageChange;

    engine::Rect m_box;
    float m_rowHeight = 0;
    engine::Node* m_content = nullptr; // rebuilt by build()
    engine::Menu* m_menu = nullptr;    // in m_content
    std::vector<engine::MenuItemSprite*> m_values; // children of m_menu, one per row
    struct Strip {
        int pref;
        engine::Rect box;
    };
    std::vector<Strip> m_strips;
    std::optional<int> m_dragging; // the strip's preference
    std::vector<engine::Ref<engine::Menu>> m_resting; // the menus under the panel, disabled
    bool m_languageChanged = false;
};
