#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Menu.h"
#include "menus/MenuLayer.h"

namespace engine {
class MenuItemSprite;
}

/// A panel over whatever screen runs (the title, a battle's panel): a shade, a framed box, its
/// own buttons. One is open at a time; while it is, the menus under it rest and a touch beside
/// its buttons reaches nothing. The back key closes it.
class OverlayPanel : public MenuLayer {
public:
    /// The open panel, or null.
    static OverlayPanel* current() { return mOpen; }
    /// Opens a new panel of kind `Panel` over the running scene, unless one is open.
    template <typename Panel>
    static Panel* open()
    {
        if (mOpen) return dynamic_cast<Panel*>(mOpen);
        auto* panel = engine::createAutoreleased<Panel>();
        return panel && panel->show() ? panel : nullptr;
    }

    bool init() override;
    void close(engine::Object* sender = nullptr);

    bool keyChanged(engine::Key key, bool pressed) override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void onExit() override;

protected:
    /// A button of the game's art with `text` drawn on it, anchored at its lower-left corner.
    engine::MenuItemSprite* button(const std::string& text, Selector selector, float height, float widthShare = 1);
    /// Empties the panel's content (title, rows, buttons) for a new one; a button of the old
    /// content that is calling lives to the frame's end.
    engine::Node* freshContent();
    /// The menu of the content's buttons.
    engine::Menu* menu() const { return m_menu; }
    /// A title at the top of the box and the back button at its foot.
    void addTitleAndBack(const char* titleKey);
    /// Whether a touch on the panel's own ground goes to the panel (a strip to drag).
    virtual bool grab(engine::Touch*) { return false; }
    /// Called when the panel has closed, before it leaves the scene (it lives to the frame's end).
    virtual void closed() {}

    engine::Rect m_box;

private:
    bool show();

    static OverlayPanel* mOpen; // the running scene holds it

    engine::Node* m_content = nullptr;
    engine::Menu* m_menu = nullptr;
    std::vector<engine::Ref<engine::Menu>> m_resting; // the menus under the panel, disabled
};
