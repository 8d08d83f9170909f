/*
 * Assembles the shop screen from three parts and passes input on to them: touches and the wheel to
 * the view, the back key and the menu and play actions to the frame. initShop has to succeed
 * first, because the other methods dereference the parts without a check; finishShop follows once
 * the container is filled. The selected item is simply the button the base scene holds as pressed,
 * so the touch handlers take care not to release it. A purchase begins with paid, which works out
 * the new balance or lets the panel explain the shortfall.
 */
#include "upgrade/UpgradeScene.h"

#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "shell/AdsUtility.h"
#include "shell/GlobalUtility.h"

namespace {

constexpr int kSceneTouchPriority = -1;
constexpr int kScrollTouchPriority = 0;

} // namespace

bool UpgradeScene::initShop(const ShopFrame::Routes& routes, const std::vector<engine::MenuItem*>& panelItems)
{
    if (!Scene::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    const engine::Size screen = GlobalUtility::screenSize();
    const float band = ShopFrame::bandHeight();
    const float pad = screen.width * 0.029f;
    // On a 1000 by 600 screen with a band of 100, the view is 600 by 400 and the strip below it
    // 100 high. The pad is 29, so the panel is 298.5 wide, starts at 687 and leaves half a pad at
    // the right edge.
    const engine::Size viewSize{screen.width * 0.6f, (screen.height - band) * 0.8f};
    const float strip = (screen.height - band) - viewSize.height;
    m_frame = ShopFrame::create(routes, strip);
    m_view = ShopView::create(viewSize);
    m_panel = UpgradePanel::create({screen.width - viewSize.width - 3.5f * pad, viewSize.height}, panelItems);
    if (!m_frame || !m_view || !m_panel) return false;

    // The strip comes last, so that it is drawn over anything of the view or the panel reaching into it.
    addChild(m_frame->getBackground(), 0);
    addChild(m_frame->getTopLayer(), 1);
    addChild(m_view->getScrollView(), 1);
    addChild(m_panel->getLayer(), 1);
    addChild(m_frame->getBottomLayer(), 1);
    m_view->getScrollView()->setPosition(pad, strip);
    m_panel->getLayer()->setPosition(3 * pad + viewSize.width, strip);
    return true;
}

void UpgradeScene::finishShop(float contentWidth)
{
    m_view->finish(contentWidth, m_frame->getBottomLayer());
}

void UpgradeScene::menu(engine::Object*)
{
    m_frame->menu();
}

void UpgradeScene::play(engine::Object*)
{
    m_frame->play();
}

void UpgradeScene::registerWithTouchDispatcher()
{
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    // The scroll view is registered here along with the scene, so both have to be removed together
    // in unregisterWithTouchDispatcher.
    touches.addTargetedDelegate(this, kSceneTouchPriority, false);
    touches.addTargetedDelegate(m_view->getScrollView(), kScrollTouchPriority, false);
}

void UpgradeScene::unregisterWithTouchDispatcher()
{
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    touches.removeDelegate(this);
    touches.removeDelegate(m_view->getScrollView());
}

bool UpgradeScene::touchBegan(engine::Touch* touch)
{
    if (!m_view->beginTouch(*touch)) return false;
    // Has to be read before the base class handles the touch, since that may replace the pressed
    // button. A second press on the same button leaves both equal, and it is not released.
    Button* previous = getPressedTouchArea();
    Scene::touchBegan(touch);
    // The item selected before shows its normal picture again.
    if (previous && previous != getPressedTouchArea()) previous->up(touch);
    return true;
}

void UpgradeScene::touchMoved(engine::Touch* touch)
{
    // The base scene is not told of the move, so dragging the view leaves the selection to
    // touchBegan.
    m_view->moveTouch(*touch);
}

// The pressed button stays pressed: it is the selected item.
void UpgradeScene::touchEnded(engine::Touch* touch)
{
    Scene::touchCancelled(touch);
}

void UpgradeScene::touchCancelled(engine::Touch* touch)
{
    Scene::touchCancelled(touch);
}

bool UpgradeScene::wheelTurned(engine::Vec2 location, float)
{
    m_view->wheelTurning(location);
    return false;
}

void UpgradeScene::keyBackClicked()
{
    m_frame->back();
}

void UpgradeScene::onEnterTransitionDidFinish()
{
    Scene::onEnterTransitionDidFinish();
    AdsUtility::showBanner();
}

std::optional<DBStatus> UpgradeScene::paid(std::int64_t price) const
{
    // Nothing is saved here; the reduced balance exists just in the returned status. With 320
    // coins and a price of 500 the panel is told 180 and the result is empty, while exactly 500
    // coins pass and leave 0. A failed read also gives an empty result, but without a note.
    std::optional<DBStatus> status = DBManager::fetchStatus();
    if (!status) return std::nullopt;
    if (status->getCoins() < price) {
        m_panel->showShortOf(price - status->getCoins());
        return std::nullopt;
    }
    status->setCoins(status->getCoins() - price);
    return status;
}
