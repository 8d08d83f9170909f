#pragma once

#include <string>
#include <utility>
#include <vector>

#include "db/DBSkill.h"
#include "db/DBTurret.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "shell/Scene.h"
#include "shell/Selector.h"
#include "upgrade/MenuLine.h"
#include "upgrade/ShopFrame.h"
#include "upgrade/ShopView.h"

namespace engine {
class Scene;
class Touch;
} // namespace engine

class SkillMenuButton;
class TiledSpriteButton;

/// The skill shop between stages: a horizontally scrolling tree of skill buttons on the left,
/// the selected skill's panel on the right, a top band with the way back to the title screen
/// and a bottom strip with the turrets button, the stage, the coin balance and the play button.
/// Base of `TurretsScene`, which replaces the tree, the bottom-left button and the panel's
/// buttons through the three hooks.
class SkillsScene : public Scene {
public:
    /// A new engine scene holding the skills scene; starts the menu music.
    static engine::Scene* scene();
    static SkillsScene* create();
    /// Starts decoding the pictures the scene shows, so that making it later is quick.
    static void prefetchPictures();
    bool init() override;

    void menu(engine::Object* sender);
    void play(engine::Object* sender);
    void turrets(engine::Object* sender);

    /// Where the strip's left button and the back key lead.
    virtual ShopFrame::Routes shopRoutes() const;
    /// Fills the container; returns the width its buttons take.
    virtual float initLeftContent();
    /// The items of the panel's menu.
    virtual std::vector<engine::MenuItem*> initMenuUpgradeItems();

    /// Builds the button of `skill` at `point` in the container and, recursively, those of the
    /// skills hanging from it.
    SkillMenuButton* buildSkillItems(DBSkill* skill, engine::Vec2 point);
    /// Draws the connector `line` right of `button`; returns where the next button goes.
    engine::Vec2 addLine(TiledSpriteButton* button, int line);
    /// Selects the skill of the `SkillMenuButton` sender and shows it in the panel.
    void pressMenuItem(engine::Object* sender);
    /// Buys the next upgrade of the selected skill when the balance allows.
    void upgrade(engine::Object* sender = nullptr);
    /// Shows the requirement text in place of the price, or the reverse.
    void showNeedInfo(bool flag);

    void registerWithTouchDispatcher() override;
    void unregisterWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;
    void onEnterTransitionDidFinish() override;
    void cleanup() override;

    engine::ScrollView* getScrollView() const { return m_view->getScrollView(); }
    engine::Layer* getContainer() const { return m_view->getContainer(); }
    engine::Layer* getInformationLayer() const { return m_informationLayer; }
    engine::Layer* getTopLayer() const { return m_frame->getTopLayer(); }
    engine::Layer* getBottomLayer() const { return m_frame->getBottomLayer(); }
    engine::Menu* getUpgradeMenu() const { return m_upgradeMenu; }
    engine::Label* getTitleLabel() const { return m_titleLabel; }
    engine::Label* getDescriptionLabel() const { return m_descriptionLabel; }
    engine::Label* getCurrentLabel() const { return m_currentLabel; }
    engine::Label* getNextLabel() const { return m_nextLabel; }
    engine::Label* getPriceLabel() const { return m_priceLabel; }
    engine::Label* getNeedLabel() const { return m_needLabel; }
    /// A press on the buy button without enough coins says how many are missing.
    void showShortOf(std::int64_t missing);
    engine::Label* getTotalCoinsLabel() const { return m_frame->getTotalCoinsLabel(); }
    engine::Sprite* getPriceCoin() const { return m_priceCoin; }
    engine::Label* getStageLabel() const { return m_frame->getStageLabel(); }
    TiledSpriteButton* getSelectedButton() const { return m_selectedButton; }
    float getDragThreshold() const { return m_view->getDragThreshold(); }
    float getLineStep() const { return m_view->getLineStep(); }
    float getContentWidth() const { return m_view->getContentWidth(); }
    engine::MenuItem* getPageBackItem() const { return m_view->getPageBackItem(); }
    engine::MenuItem* getPageOnItem() const { return m_view->getPageOnItem(); }
    /// The fire rate of `turret` with the speed skill at `skillValue` in the unit of `unitKey`: a
    /// rate, so that higher reads faster on the turret cards and on the skill alike. The skill's
    /// panel, which also says how much the enemies hurry, takes the short unit.
    static std::string shotsText(const DBTurret& turret, const DBSkill& speed, int skillValue,
                                 const char* unitKey = "field.unit.shots");

protected:
    engine::Ref<ShopFrame> m_frame;
    engine::Ref<ShopView> m_view;
    // All borrowed: children of this layer or of its layers, alive while the scene is.
    engine::Layer* m_informationLayer = nullptr;
    engine::Label* m_titleLabel = nullptr;
    engine::Label* m_descriptionLabel = nullptr;
    engine::Label* m_currentLabel = nullptr;
    engine::Label* m_nextLabel = nullptr;
    engine::Label* m_priceLabel = nullptr;
    engine::Label* m_needLabel = nullptr;
    engine::Sprite* m_priceCoin = nullptr;
    engine::Size m_singleLineSize;
    engine::Size m_forkLineSize;
    TiledSpriteButton* m_selectedButton = nullptr; // a button in the container
    engine::Menu* m_upgradeMenu = nullptr;
    float m_treeRightEdge = 0;
    float m_cursorX = 0;
    float m_cursorY = 0;
    float m_pad = 0;

private:
    void initInformationLayer();
};
