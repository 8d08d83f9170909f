#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "menus/OverlayPanel.h"

/// The settings, over the title screen or the pause panel: music and effects volume (a strip
/// to drag or tap, and buttons a step down and up, heard at once), full screen, the game
/// speed, hit feedback, high-contrast health strips and the language. Every change is stored
/// at once.
class SettingsPanel : public OverlayPanel {
public:
    /// Opens the panel over the running scene; the open one when there is one. The scene under
    /// it passes `afterLanguageChange` when its words must be made again in a new language: it
    /// is called once the panel has closed.
    static SettingsPanel* open(std::function<void()> afterLanguageChange = {});
    /// The open settings, or null.
    static SettingsPanel* current() { return dynamic_cast<SettingsPanel*>(OverlayPanel::current()); }
    bool init() override;

    enum Row { RowMusic, RowEffects, RowFullscreen, RowSpeed, RowFeedback, RowContrast, RowLanguage, RowCount };
    /// A row's value button (the volume rows: their step down), made anew with every change.
    engine::MenuItemSprite* valueButton(int row) const;
    /// The box of a volume strip in scene coordinates: row 0 music, row 1 effects.
    engine::Rect stripBox(int row) const;

    void touchMoved(engine::Touch* touch) override;

    void musicDown(engine::Object* sender);
    void musicUp(engine::Object* sender);
    void effectsDown(engine::Object* sender);
    void effectsUp(engine::Object* sender);
    void toggleFullscreen(engine::Object* sender);
    void nextSpeed(engine::Object* sender);
    void toggleFeedback(engine::Object* sender);
    void toggleContrast(engine::Object* sender);
    void nextLanguage(engine::Object* sender);

protected:
    bool grab(engine::Touch* touch) override;
    void closed() override;

private:
    /// Lays the rows out again with the stored values.
    void build();
    void addRow(int row, const char* key, const std::string& value, Selector selector, float widthShare = 1);
    void addVolumeRow(int row, const char* key, int pref, Selector down, Selector up);
    void setVolume(int pref, int volume);
    /// The volume preference whose strip holds `point`, if any.
    std::optional<int> stripAt(engine::Vec2 point) const;
    void dragStrip(int pref, engine::Vec2 point);
    float rowY(int row) const;

    float m_rowHeight = 0;
    engine::Node* m_content = nullptr;             // rebuilt by build()
    std::vector<engine::MenuItemSprite*> m_values; // in the content's menu, one per row
    struct Strip {
        int pref;
        engine::Rect box;
    };
    std::vector<Strip> m_strips;
    std::optional<int> m_dragging; // the strip's preference
    bool m_languageChanged = false;
    std::function<void()> m_afterLanguageChange;
};
