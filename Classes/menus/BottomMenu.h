#pragma once

#include "engine/core/Object.h"
#include "shell/Selector.h"

namespace engine {
class Menu;
class MenuItem;
class Node;
} // namespace engine

class MenuItemToggle;

/// The strip of small buttons along the lower edge: two share links at the left and the sound
/// toggle at the right. Not a node: its menu is added to the parent given at creation.
class BottomMenu : public engine::Object {
public:
    /// Builds the bar into `parent` and brings the toggle in line with the sound preference.
    bool init(engine::Node* parent);

    /// The sound toggle (a child of the bar's menu); its place is the panels' reference.
    virtual MenuItemToggle* getSoundMenuItem() const;
    virtual void setSoundMenuItem(MenuItemToggle* toggle);

    /// The toggle's action: flips the stored sound preference.
    void sound(engine::Object* sender);
    /// Brings the music and the toggle in line with the stored sound preference.
    void update();
    void facebook(engine::Object* sender);
    void twitter(engine::Object* sender);

protected:
    engine::Menu* getMenu() const { return m_menu; }
    engine::MenuItem* getShareLinkTwo() const { return m_shareLinkTwo; }
    float getMargin() const { return m_margin; }
    /// A single-image item of the picture `fileName` at the design size 30 by 30.
    engine::MenuItem* linkItem(const char* fileName, Selector action);

private:
    float m_margin = 0;
    engine::Menu* m_menu = nullptr;             // owned by the parent node
    engine::MenuItem* m_shareLinkOne = nullptr; // children of m_menu
    engine::MenuItem* m_shareLinkTwo = nullptr;
    MenuItemToggle* m_soundMenuItem = nullptr;
};
