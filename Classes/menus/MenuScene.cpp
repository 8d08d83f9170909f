/*
 * Lays out a battle panel once, in `init`, and ties it to a battle later, through `updateScene`.
 * The floor and the frozen flag are static, so all panels share them: the floor has to be set
 * before a panel's `init`, and the flag lets one panel freeze the battle and another thaw it.
 * Closing goes through a callback given from outside, and `replayStage` and `leaveToSkills` close
 * before they move on.
 */
#include "menus/MenuScene.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "menus/MenuContainer.h"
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

bool MenuScene::init(const SceneItems& items, float buttonScale)
{
    if (!engine::Layer::init()) return false;
    m_margin = GlobalUtility::applyDimension(kMarginDesign);

    // The free area lies above the bottom bar (and two margins) and below the banner.
    const float bottom = mFloor + 2 * m_margin;
    // With a floor of 100 and a margin of 10, `bottom` is 120; a screen of 480 by 800 with a
    // banner 50 high then leaves 460 by 630.
    const engine::Size freeArea(GlobalUtility::screenWidth() - 2 * m_margin,
                                GlobalUtility::screenHeight() - GlobalUtility::heightAds() - bottom);

    m_background = engine::Sprite::create(kBackgroundFile);
    const engine::Size size = GlobalUtility::resize(m_background->getContentSize(), freeArea);
    SpriteUtility::sizeSprite(m_background, size);
    // The space left over is split evenly. In that free area a background of 400 by 600 lands at x
    // = (480 - 400) / 2 = 40 and y = 120 + (630 - 600) / 2 = 135.
    m_backgroundPosition = {(GlobalUtility::screenWidth() - size.width) * 0.5f,
                            bottom + (freeArea.height - size.height) * 0.5f};
    m_background->setPosition(m_backgroundPosition);
    addChild(m_background, 0);

    // Comes after the background because the row's height is reckoned from `m_backgroundPosition`.
    if (!items.empty()) addButtonRow(items, buttonScale);
    return true;
}

void MenuScene::addButtonRow(const SceneItems& items, float buttonScale)
{
    ResourceItem* buttons = ResourceContainer::resourceById(ResourceButtons);
    const engine::Size size = buttons->getSize();
    m_menu = initMenu(buttons->getName(), items, 3, 1, {size.width * buttonScale, size.height * buttonScale});
    // Past this check the menu has at least one child, which `front()` below relies on.
    if (!m_menu) return;
    m_menu->alignItemsHorizontallyWithPadding(GlobalUtility::applyDimension(kButtonSpacingDesign));
    const float buttonHeight = m_menu->getChildren().front()->getContentSize().height;
    // For a background at y = 135, buttons 40 high and a margin of 10 this gives 135 + 20 + 15 =
    // 170.
    m_menu->setPosition(m_menu->getPosition().x,
                        m_backgroundPosition.y + buttonHeight * 0.5f + 1.5f * m_margin);
    addChild(m_menu, 1);
}

bool MenuScene::mBattleFrozen = false;
float MenuScene::mFloor = 0;

void MenuScene::updateScene(const PanelBinding& binding)
{
    m_scene = binding.battle;
    m_summary = binding.summary;
    m_replay = binding.replay;
    // A newly bound battle counts as running, so the first panel shown over it freezes it.
    mBattleFrozen = false;
}

std::optional<StageSummary> MenuScene::stageSummary() const
{
    // Calling an empty `std::function` would throw, so an unbound panel reports no figures
    // instead.
    if (!m_summary) return std::nullopt;
    return m_summary();
}

void MenuScene::close()
{
    if (m_close) m_close();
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
    // The cast gives null for a missing battle or one that is no `SceneDelegate`; nothing is
    // frozen then and the flag stays false.
    auto* delegate = dynamic_cast<SceneDelegate*>(m_scene);
    if (!delegate || mBattleFrozen) return;
    delegate->deactivateDelegates();
    mBattleFrozen = true;
}

void MenuScene::hide()
{
    auto* delegate = dynamic_cast<SceneDelegate*>(m_scene);
    // The manager pops the closing panel's id before this call, so an empty stack means that the
    // last panel is going.
    if (!delegate || !mBattleFrozen || !MenuContainer::isEmpty()) return;
    delegate->activateDelegates();
    mBattleFrozen = false;
}

void MenuScene::replayStage()
{
    const std::function<void()> replay = m_replay; // closing may bind the panels anew
    close();
    if (replay) replay();
}

SceneItem* MenuScene::upgradesItem(std::uint32_t id, Selector selector)
{
    SceneItem* item = SceneItem::create(id, "btn_menu.png", selector);
    // Without this key `MenuLayer::appendItem` would derive the word from the frame name.
    item->setWordKey("button.upgrades");
    return item;
}

void MenuScene::leaveToSkills()
{
    close();
    SceneRouter::go(SceneId::Skills);
}
