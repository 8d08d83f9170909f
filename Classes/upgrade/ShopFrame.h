#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "shell/SceneRouter.h"

namespace engine {
class Label;
class Layer;
class Sprite;
} // namespace engine

/// The frame around a shop: the background, the top band with the way back to the title
/// screen, and the bottom strip with the button to the other shop, the next stage, the coin
/// balance and the play button. It makes the scene changes of its buttons and of the back key.
class ShopFrame : public engine::Object {
public:
    /// Where the strip's left button and the back key lead from a shop.
    struct Routes {
        const char* sideFrame; // the left button's frame in "buttons.plist"
        SceneId side;
        SceneId back;
    };

    /// The frame for a screen whose strip is `strip` high; its nodes still need a parent.
    static ShopFrame* create(const Routes& routes, float strip);
    bool init(const Routes& routes, float strip);
    /// The top band's height: a banner's, and never less than its button needs.
    static float bandHeight();
    /// Starts decoding the frame's pictures, for a shop about to be shown.
    static void prefetchPictures();
    /// The size the background is drawn and kept at.
    static engine::Size backgroundSize();

    void menu(engine::Object* sender = nullptr);
    void play(engine::Object* sender = nullptr);
    /// To the other shop.
    void side(engine::Object* sender = nullptr);
    /// Closes the open panel if there is one, and otherwise leaves the shop.
    void back();
    /// Shows the stored balance, its right edge kept where it was.
    void updateTotalCoins();

    // All borrowed: children of the shop's scene once it adds them, alive while it is.
    engine::Sprite* getBackground() const { return m_background; }
    engine::Layer* getTopLayer() const { return m_topLayer; }
    engine::Layer* getBottomLayer() const { return m_bottomLayer; }
    engine::Label* getTotalCoinsLabel() const { return m_totalCoinsLabel; }
    engine::Label* getStageLabel() const { return m_stageLabel; }

private:
    void initTopLayer();
    void initBottomLayer(float strip);

    Routes m_routes{};
    engine::Sprite* m_background = nullptr;
    engine::Layer* m_topLayer = nullptr;
    engine::Layer* m_bottomLayer = nullptr;
    engine::Label* m_totalCoinsLabel = nullptr;
    engine::Label* m_stageLabel = nullptr;
    engine::Sprite* m_totalCoin = nullptr;
};
