#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

/// A layer of menu items. It takes touches before other handlers (priority `kHandlerPriority`)
/// and swallows the touches that land on an enabled item; the item is activated when the
/// touch ends on it. By default it stands at the centre of the window.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init(const std::vector<MenuItem*>& items);

    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

private:
    MenuItem* itemForTouch(Touch* touch) const;

    Ref<MenuItem> m_selectedItem; // held: the item may leave the menu while pressed
    bool m_enabled = true;
};

} // namespace engine
