#include "menus/MenuScene.h"

#include "battle/GameScene.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "menus/MenuContainer.h"
#include "menus/MenuItemToggle.h"
#include "menus/MenuManager.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SceneDelegate.h"
#include "shell/SceneRouter.h"
#include "shell/SpriteUtility.h"

namespace {
constexpr const char* kBackgroundFile = "menu_background.png";
constexpr float kMarginDesign = 10;
constexpr float kButtonSpacingDesign = 5;
} // namespace

bool MenuScene::init(const SceneItems& items)
{
    if (!engine::Layer::init()) return false;
    m_margin = GlobalUtility::applyDimension(kMarginDesign);

    // The free area lies above the bottom bar (and two margins) and below the banner.
    float barTop = 0;
    if (BottomSceneMenu* bar = MenuManager::bottomMenu()) {
        MenuItemToggle* sound = bar->getSoundMenuItem();
        barTop = sound->getPosition().y + sound->getContentSize().height;
    }
    const float bottom = barTop + 2 * m_margin;
    const engine::Size freeArea(GlobalUtility::screenWidth() - 2 * m_margin,
                                GlobalUtility::screenHeight() - GlobalUtility::heightAds() - bottom);

    m_background = engine::Sprite::create(kBackgroundFile);
    const engine::Size size = GlobalUtility::resize(m_background->getContentSize(), freeArea);
    SpriteUtility::sizeSprite(m_background, size);
    m_backgroundPosition = {(GlobalUtility::screenWidth() - size.width) * 0.5f,
                            bottom + (freeArea.height - size.height) * 0.5f};
    m_background->setPosition(m_backgroundPosition);
    addChild(m_background, 0);

    if (!items.empty()) addButtonRow(items);
    return true;
}

void MenuScene::addButtonRow(const SceneItems& items)
{
    ResourceItem* buttons = ResourceContainer::resourceById(ResourceButtons);
    m_menu = initMenu(buttons->getName(), items, 3, 1, buttons->getSize());
    if (!m_menu) return;
    m_menu->alignItemsHorizontallyWithPadding(GlobalUtility::applyDimension(kButtonSpacingDesign));
    const float buttonHeight = m_menu->getChildren().front()->getContentSize().height;
    m_menu->setPosition(m_menu->getPosition().x,
                        m_backgroundPosition.y + buttonHeight * 0.5f + 1.5f * m_margin);
    addChild(m_menu, 1);
}

bool MenuScene::mBattleFrozen = false;

void MenuScene::updateScene(engine::Layer* layer)
{
    m_scene = layer;
    mBattleFrozen = false;
}

engine::Label* MenuScene::initCaption(const char* key, float size)
{
    return FontUtility::create(key, GlobalUtility::applyDimension(size));
}

engine::Menu* MenuScene::getMenu() const { return m_menu; }
void MenuScene::setMenu(engine::Menu* menu) { m_menu = menu; }

// Panels stack, and closing one shows the one below again: the battle is frozen once, by the
// first panel, and thawed once, when the last one closes, never in between.
void MenuScene::show()
{
    auto* delegate = dynamic_cast<SceneDelegate*>(m_scene);
    if (!delegate || mBattleFrozen) return;
    delegate->deactivateDelegates();
    mBattleFrozen = true;
}

void MenuScene::hide()
{
    auto* delegate = dynamic_cast<SceneDelegate*>(m_scene);
    if (!delegate || !mBattleFrozen || !MenuContainer::isEmpty()) return;
    delegate->activateDelegates();
    mBattleFrozen = false;
}

void MenuScene::replayStage()
{
    engine::Layer* scene = m_scene;
    MenuManager::hideMenu();
    if (auto* game = dynamic_cast<GameScene*>(scene)) game->replay();
}

void MenuScene::leaveToSkills()
{
    MenuManager::hideMenu();
    SceneRouter::go(SceneId::Skills);
}
