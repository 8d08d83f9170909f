#pragma once

#include "engine/core/Object.h"
#include "shell/Selector.h"

namespace engine {
class Menu;
class MenuItem;
class Node;
} // namespace engine

class MenuItemToggle;

/// The strip of small buttons along the lower edge: the share links the host offers at the left
/// and the sound toggle at the right. Not a node: its menu is added to the parent given at creation.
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
    /// Adds a single-image item of the picture `fileName` (design size 30 by 30) to the row at
    /// the left, half a margin after the last one.
    void addLinkItem(const char* fileName, Selector action);
    /// Where an item placed after the row of links at the left goes.
    float getNextLinkX() const { return m_nextLinkX; }

private:
    float m_margin = 0;
    float m_nextLinkX = 0;          // where the row's next item goes
    engine::Menu* m_menu = nullptr; // owned by the parent node
    MenuItemToggle* m_soundMenuItem = nullptr; // a child of m_menu
};
