#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "db/DBStatus.h"
#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "shell/Scene.h"
#include "upgrade/ShopFrame.h"
#include "upgrade/ShopView.h"
#include "upgrade/UpgradePanel.h"

namespace engine {
class Touch;
} // namespace engine

/// What the two shops are made of, laid out on the screen: the frame, the view of the shop's
/// buttons on the left and the panel of the selected one on the right; and the touches, which
/// select a button in the view or drag it. A shop builds the parts with `initShop`, fills the
/// view's container, and then calls `finishShop`.
class UpgradeScene : public Scene {
public:
    void menu(engine::Object* sender);
    void play(engine::Object* sender);

    void registerWithTouchDispatcher() override;
    void unregisterWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    /// Leaves the turn to the view, which is then free to move.
    bool wheelTurned(engine::Vec2 location, float lines) override;
    void keyBackClicked() override;
    void onEnterTransitionDidFinish() override;

    ShopFrame& getFrame() const { return *m_frame; }
    ShopView& getView() const { return *m_view; }
    UpgradePanel& getPanel() const { return *m_panel; }

    engine::ScrollView* getScrollView() const { return m_view->getScrollView(); }
    engine::Layer* getContainer() const { return m_view->getContainer(); }
    float getDragThreshold() const { return m_view->getDragThreshold(); }
    float getLineStep() const { return m_view->getLineStep(); }
    float getContentWidth() const { return m_view->getContentWidth(); }
    engine::MenuItem* getPageBackItem() const { return m_view->getPageBackItem(); }
    engine::MenuItem* getPageOnItem() const { return m_view->getPageOnItem(); }
    engine::Layer* getTopLayer() const { return m_frame->getTopLayer(); }
    engine::Layer* getBottomLayer() const { return m_frame->getBottomLayer(); }
    engine::Label* getTotalCoinsLabel() const { return m_frame->getTotalCoinsLabel(); }
    engine::Label* getStageLabel() const { return m_frame->getStageLabel(); }
    engine::Layer* getInformationLayer() const { return m_panel->getLayer(); }
    engine::Menu* getUpgradeMenu() const { return m_panel->getMenu(); }
    engine::Label* getTitleLabel() const { return m_panel->getTitleLabel(); }
    engine::Label* getDescriptionLabel() const { return m_panel->getDescriptionLabel(); }
    engine::Label* getCurrentLabel() const { return m_panel->getCurrentLabel(); }
    engine::Label* getNextLabel() const { return m_panel->getNextLabel(); }
    engine::Label* getPriceLabel() const { return m_panel->getPriceLabel(); }
    engine::Label* getNeedLabel() const { return m_panel->getNeedLabel(); }
    engine::Sprite* getPriceCoin() const { return m_panel->getPriceCoin(); }

protected:
    /// Builds the frame with `routes`, the view and the panel holding `panelItems`.
    bool initShop(const ShopFrame::Routes& routes, const std::vector<engine::MenuItem*>& panelItems);
    /// Once the view's container holds the buttons, `contentWidth` wide.
    void finishShop(float contentWidth);
    /// The balance less `price`, to be saved with the purchase; none when the balance cannot be
    /// read or falls short, and then the panel says how many coins are missing.
    std::optional<DBStatus> paid(std::int64_t price) const;

    engine::Ref<ShopFrame> m_frame;
    engine::Ref<ShopView> m_view;
    engine::Ref<UpgradePanel> m_panel;
};
