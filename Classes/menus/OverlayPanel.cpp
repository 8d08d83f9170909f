/*
 * Puts a modal panel on the running scene. `init` draws the shade and the box, `show` disables the
 * menus found beneath and records them, and `close` enables those same menus again. A derived
 * panel has to call `freshContent` before `addTitleAndBack`, as it creates the content node and
 * the menu that the title, the back button and the touch test use. `mOpen` marks the panel as open
 * from `show` on, and `close` does nothing without it.
 */
#include "menus/OverlayPanel.h"

#include <functional>

#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "menus/TiledMenuItem.h"
#include "shell/ButtonWord.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/LocalizedString.h"
#include "shell/ResourceContainer.h"
#include "shell/SpriteUtility.h"
#include "utils/Rectangle.h"

namespace {

const engine::Color4B kStone{34, 38, 48, 255};
const engine::Color4B kTrim{214, 170, 74, 255};
constexpr int kPanelZ = 9000; // over every panel, under the keys' focus frame
constexpr const char* kButtonFrame = "btn_menu.png";
// Shares of the screen and of the box.
constexpr float kWidth = 0.86f, kHeight = 0.94f, kTitleBand = 0.13f, kBackBand = 0.1f;

// Visits a menu before its children, so menus nested at any depth below `node` are found.
void forEachMenu(engine::Node* node, const std::function<void(engine::Menu*)>& visit)
{
    if (auto* menu = dynamic_cast<engine::Menu*>(node)) visit(menu);
    for (const auto& child : node->getChildren()) forEachMenu(child.get(), visit);
}

} // namespace

OverlayPanel* OverlayPanel::mOpen = nullptr;

bool OverlayPanel::init()
{
    if (!MenuLayer::init()) return false;
    const engine::Size screen = GlobalUtility::screenSize();
    const engine::Size size(screen.width * kWidth, screen.height * kHeight);
    // Centres the box: a screen of 1000 by 500 gives a box of 860 by 470 with its corner at (70,
    // 15).
    m_box = {(screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height};
    addChild(Rectangle::create({0, 0, screen.width, screen.height}, {0, 0, 0, 120}, true));
    addChild(Rectangle::create(m_box, kStone, true));
    addChild(Rectangle::create(m_box, kTrim, false));
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

bool OverlayPanel::show()
{
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running) return false;
    // The menus under the panel rest until it closes, so that a tap through it reaches nothing.
    forEachMenu(running, [this](engine::Menu* menu) {
        // A menu that is already disabled is not recorded, so `close` won't enable what the screen
        // itself had switched off.
        if (!menu->isEnabled()) return;
        menu->setEnabled(false);
        m_resting.emplace_back(menu);
    });
    // The panel joins the scene after the walk, so its own menu is not disabled with the rest.
    running->addChild(this, kPanelZ);
    mOpen = this;
    return true;
}

engine::Node* OverlayPanel::freshContent()
{
    if (m_content) {
        m_content->keepToFrameEnd(); // the button being pressed may be in it
        m_content->removeFromParentAndCleanup(true);
    }
    m_content = engine::Node::create();
    addChild(m_content);
    m_menu = engine::Menu::create();
    // At the origin, the menu lets its items be placed straight from the coordinates of `m_box`.
    m_menu->setPosition(0, 0);
    m_content->addChild(m_menu);
    return m_content;
}

void OverlayPanel::addTitleAndBack(const char* titleKey)
{
    // In a box 470 high the title band is 61.1: the font takes 55% of it, about 33.6, and the
    // label's centre lies 30.55 below the top edge.
    engine::Label* title = FontUtility::create(titleKey, m_box.size.height * kTitleBand * 0.55f);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(m_box.midX(), m_box.maxY() - m_box.size.height * kTitleBand * 0.5f);
    m_content->addChild(title);
    const float height = m_box.size.height * kBackBand;
    if (engine::MenuItemSprite* back = button(localizedString("button.back"), selectorOf(&OverlayPanel::close), height)) {
        // The button is anchored at its lower-left corner, so half its width is taken off to
        // centre it. In a box 470 high it is 47 high and starts 16.45 above the lower edge.
        back->setPosition(m_box.midX() - back->getContentSize().width / 2, m_box.minY() + height * 0.35f);
        m_menu->addChild(back);
    }
}

engine::MenuItemSprite* OverlayPanel::button(const std::string& text, Selector selector, float height, float widthShare)
{
    ResourceItem* sheet = ResourceContainer::resourceById(ResourceButtons);
    auto tiles = SpriteUtility::initFromPlist(sheet->getName(), kButtonFrame, 3, 1);
    // All three looks are indexed below; with fewer tiles there is no button, and callers must
    // expect null.
    if (tiles.size() < 3) return nullptr;
    const engine::Size design = sheet->getSize();
    // Keeps the proportions of the design: 200 by 50 at a height of 40 gives a width of 160, and a
    // `widthShare` of 0.5 narrows that to 80.
    const engine::Size size(height * design.width / design.height * widthShare, height);
    for (auto& tile : tiles) SpriteUtility::sizeSprite(tile, size);
    auto* item = TiledSpriteMenuItem::makeItem(tiles[0], tiles[1], tiles[2], this, selector);
    if (!item) return nullptr;
    item->setAnchorPoint({0, 0});
    ButtonWord::writeText(item, text);
    return item;
}

void OverlayPanel::close(engine::Object*)
{
    // A repeated call, or one on a panel that has already left the scene, ends here.
    if (mOpen != this) return;
    // Cleared before `closed()` runs, so that an override can open another panel; `onExit` then
    // sees that `mOpen` is no longer this panel and leaves it alone.
    mOpen = nullptr;
    for (const auto& menu : m_resting) menu->setEnabled(true);
    m_resting.clear();
    keepToFrameEnd(); // the back button calling must outlive this call
    closed();
    removeFromParentAndCleanup(true);
}

// Press and release of the back key both count as handled, though only the press closes the panel.
bool OverlayPanel::keyChanged(engine::Key key, bool pressed)
{
    if (key != engine::Key::Back) return false;
    if (pressed) close();
    return true;
}

// Before every menu, its own included: it lets through only the touches on its buttons.
void OverlayPanel::registerWithTouchDispatcher()
{
    engine::Director::instance().getTouchDispatcher().addTargetedDelegate(this, engine::Menu::kHandlerPriority - 1, true);
}

bool OverlayPanel::touchBegan(engine::Touch* touch)
{
    // `grab` is asked first, so a strip to drag wins over a button lying under the same touch.
    if (grab(touch)) return true;
    for (const auto& child : m_menu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child.get());
        // An item's rectangle is in the menu's own coordinates, hence the conversion. Returning
        // false leaves the touch to the menu; a touch anywhere else is claimed by the panel.
        if (item && item->rect().containsPoint(m_menu->convertToNodeSpace(touch->getLocation()))) return false;
    }
    return true;
}

void OverlayPanel::onExit()
{
    // Covers a panel that goes with its scene, without `close`: a stale `mOpen` would point to a
    // dead panel and keep `open` from making a new one.
    if (mOpen == this) mOpen = nullptr;
    MenuLayer::onExit();
}
