/*
 * Builds the background, top band and bottom strip around a shop and routes their buttons and the
 * back key to other scenes. init creates the nodes without a parent, and the shop's scene has to
 * add them. The static size functions need no instance, so prefetching and init work from the same
 * measurements. The strip is laid out inwards from both ends: play button, balance and coin from
 * the right, side button and stage from the left. updateTotalCoins can be called again whenever
 * the stored balance changes.
 */
#include "upgrade/ShopFrame.h"

#include <algorithm>
#include <optional>
#include <string>

#include "db/DBManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "menus/MenuContainer.h"
#include "menus/MenuManager.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/SpriteUtility.h"
#include "upgrade/ShopButtons.h"
#include "upgrade/ShopColors.h"
#include "utils/Rectangle.h"

namespace {

constexpr const char* kBackground = "skills_menu_background.png";
// Both font sizes go through applyDimension before they reach a label.
constexpr float kFontSize = 14;
constexpr float kBalanceFontSize = 16;
const engine::Color4B kTopBandColor{22, 25, 32, 255};

} // namespace

ShopFrame* ShopFrame::create(const Routes& routes, float strip)
{
    return engine::createAutoreleased<ShopFrame>(routes, strip);
}

// The factor 1.3 leaves room around the button: with a button 40 high, an ad height of 0 gives a
// band of 52, and one of 60 gives 60.
float ShopFrame::bandHeight()
{
    // Without a banner the band still holds its button, so it never hangs off the screen.
    return std::max(GlobalUtility::heightAds(), ShopButtons::buttonSize().height * 1.3f);
}

// The picture lies under the band, which a banner would cover anyway; it is kept at the size
// it is drawn.
engine::Size ShopFrame::backgroundSize()
{
    const engine::Size screen = GlobalUtility::screenSize();
    return {screen.width, screen.height - bandHeight()};
}

void ShopFrame::prefetchPictures()
{
    // Name and size must match what init passes to addImage, so that the picture prepared here is
    // the one asked for there.
    engine::TextureCache::instance().prefetch(kBackground, backgroundSize());
}

bool ShopFrame::init(const Routes& routes, float strip)
{
    // Stored before the layers are built, because initBottomLayer reads sideFrame from it.
    m_routes = routes;
    m_background = engine::Sprite::createWithTexture(engine::TextureCache::instance().addImage(kBackground, backgroundSize()));
    SpriteUtility::sizeSprite(m_background, backgroundSize());
    m_topLayer = engine::Layer::create();
    m_bottomLayer = engine::Layer::create();
    initTopLayer();
    initBottomLayer(strip);
    return true;
}

void ShopFrame::initTopLayer()
{
    const engine::Size screen = GlobalUtility::screenSize();
    const float band = bandHeight();
    m_topLayer->setPosition(0, screen.height - band);
    m_topLayer->setContentSize({screen.width, band});
    // The order of -1 keeps the band's colour behind the button added next.
    m_topLayer->addChild(Rectangle::create({0, 0, screen.width, band}, kTopBandColor), -1);
    const engine::Size button = ShopButtons::buttonSize();
    engine::MenuItem* item = ShopButtons::button("btn_menu.png", this, selectorOf(&ShopFrame::menu));
    // The right margin is 5% of the button's width: on a screen 800 wide, a button 100 wide starts
    // at 695, directly in line with the play button below.
    m_topLayer->addChild(ShopButtons::menuOf({item}, {screen.width - 0.05f * button.width - button.width,
                                                      (band - button.height) * 0.5f}));
}

void ShopFrame::initBottomLayer(float strip)
{
    const engine::Size screen = GlobalUtility::screenSize();
    m_bottomLayer->setPosition(0, 0);
    m_bottomLayer->setContentSize({screen.width, strip});
    const engine::Size button = ShopButtons::buttonSize();

    const engine::Vec2 playAt{screen.width - 1.05f * button.width, (strip - button.height) * 0.5f};
    m_bottomLayer->addChild(
        ShopButtons::menuOf({ShopButtons::button("btn_play.png", this, selectorOf(&ShopFrame::play))}, playAt));

    const float balanceSize = GlobalUtility::applyDimension(kBalanceFontSize);
    m_totalCoinsLabel = FontUtility::create("field.format", balanceSize);
    m_totalCoinsLabel->setFontColor(ShopColors::kTitle);
    // Fixes the label's right edge a tenth of a button left of the play button, whatever the first
    // text's width. With play at 695 and a button 100 wide, that edge is 685.
    m_totalCoinsLabel->setPosition(playAt.x - 0.1f * button.width - m_totalCoinsLabel->getContentSize().width,
                                   (strip - balanceSize) * 0.5f);
    m_totalCoin = ShopButtons::coinSprite();
    m_totalCoin->setPosition(m_totalCoinsLabel->getPosition().x - m_totalCoin->getContentSize().width,
                             m_totalCoinsLabel->getPosition().y);
    m_bottomLayer->addChild(m_totalCoin);
    m_bottomLayer->addChild(m_totalCoinsLabel);
    // Has to follow the placing of the label, whose right edge it reads, and the creation of the
    // coin, which it moves.
    updateTotalCoins();

    engine::MenuItem* left = ShopButtons::button(m_routes.sideFrame, this, selectorOf(&ShopFrame::side));
    m_bottomLayer->addChild(ShopButtons::menuOf({left}, {0.05f * button.width, (strip - button.height) * 0.5f}));

    const float stageSize = GlobalUtility::applyDimension(kFontSize);
    m_stageLabel = FontUtility::create("field.stage", stageSize);
    m_stageLabel->setFontColor(ShopColors::kText);
    const std::optional<DBStatus> status = DBManager::fetchStatus();
    FontUtility::update(m_stageLabel, "field.stage", std::to_string(status ? status->getLevel() : 0));
    const float leftWidth = left ? left->getContentSize().width : 0;
    // The offset is the side button's 5% margin plus a gap of 10%: with a button 100 wide the text
    // starts at 115.
    m_stageLabel->setPosition(0.15f * button.width + leftWidth, (strip - stageSize) * 0.5f);
    m_bottomLayer->addChild(m_stageLabel);
}

void ShopFrame::updateTotalCoins()
{
    // The right edge is taken before the text changes, since the new text may have another width.
    // A label at 645 and 40 wide ends at 685; if the new text is 60 wide it moves to 625, and a
    // coin 20 wide goes to 605.
    const float right = m_totalCoinsLabel->getPosition().x + m_totalCoinsLabel->getContentSize().width;
    const std::optional<DBStatus> status = DBManager::fetchStatus();
    FontUtility::update(m_totalCoinsLabel, "field.format", std::to_string(status ? status->getCoins() : 0));
    const float y = m_totalCoinsLabel->getPosition().y;
    m_totalCoinsLabel->setPosition(right - m_totalCoinsLabel->getContentSize().width, y);
    m_totalCoin->setPosition(m_totalCoinsLabel->getPosition().x - m_totalCoin->getContentSize().width, y);
}

void ShopFrame::menu(engine::Object*)
{
    SceneRouter::go(SceneId::Title);
}

void ShopFrame::play(engine::Object*)
{
    SceneRouter::go(SceneId::Battle);
}

void ShopFrame::side(engine::Object*)
{
    SceneRouter::go(m_routes.side);
}

void ShopFrame::back()
{
    // An open panel uses up the key press, so leaving the shop takes another one once no panel is
    // left.
    if (!MenuContainer::isEmpty()) {
        MenuManager::hideMenu();
        return;
    }
    SceneRouter::go(m_routes.back);
}
