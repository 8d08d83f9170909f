/*
 * Turns a touch into a press on one of the menu's items, and lays the items out in a row or
 * column. A touch is claimed when it begins on an item, the highlight follows the finger as it
 * slides, and the item highlighted at the end is activated. The pressed item is the state these
 * handlers share: while it is set, further touches are refused.
 */
#include "engine/scene/Menu.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"

namespace engine {

namespace {

constexpr float kDefaultPadding = 5;

// A menu under a hidden node is not on screen and takes no touches.
bool isShown(const Node* node)
{
    // Visibility is not passed down to children, so each ancestor has to be asked.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

Size scaledSize(const Node* node)
{
    const Size& size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

} // namespace

Menu* Menu::create()
{
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items)
{
    return createAutoreleased<Menu>(items);
}

bool Menu::init(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    const Size window = Director::instance().getWinSize();
    // The anchor is ignored for layers, so this puts the menu's origin at the window centre, and
    // an item at (0, 0) stands mid-screen.
    setPosition(window.width / 2, window.height / 2);
    for (MenuItem* item : items)
        if (item) addChild(item);
    // The menu is not running yet, so this only sets the flag; registration follows on entry.
    setTouchEnabled(true);
    return true;
}

void Menu::addChild(Node* child)
{
    Layer::addChild(child);
}

void Menu::addChild(Node* child, int zOrder)
{
    Layer::addChild(child, zOrder);
}

void Menu::addChild(Node* child, int zOrder, int tag)
{
    Layer::addChild(child, zOrder, tag);
}

void Menu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    // Items are centred on their positions: a row centred on the menu's origin.
    float width = -padding;
    for (const Ref<Node>& child : m_children)
        width += scaledSize(child.get()).width + padding;
    // Starting from -padding cancels the gap after the last item. Three items 40 wide with padding
    // 5 give 130, so x starts at -65 and the centres fall at -45, 0 and 45.
    float x = -width / 2;
    for (const Ref<Node>& child : m_children) {
        const float itemWidth = scaledSize(child.get()).width;
        child->setPosition(x + itemWidth / 2, 0);
        x += itemWidth + padding;
    }
}

void Menu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    // The first item on top.
    float height = -padding;
    for (const Ref<Node>& child : m_children)
        height += scaledSize(child.get()).height + padding;
    // y points up, so the column starts at its top edge and works down: heights 30 and 10 with
    // padding 5 give 45, and centres at 7.5 and -17.5.
    float y = height / 2;
    for (const Ref<Node>& child : m_children) {
        const float itemHeight = scaledSize(child.get()).height;
        child->setPosition(0, y - itemHeight / 2);
        y -= itemHeight + padding;
    }
}

void Menu::registerWithTouchDispatcher()
{
    Director::instance().getTouchDispatcher().addTargetedDelegate(this, kHandlerPriority, true);
}

bool Menu::touchBegan(Touch* touch)
{
    if (!m_enabled || m_selectedItem || !isRunning() || !isShown(this)) return false;
    m_selectedItem = itemForTouch(touch);
    if (!m_selectedItem) return false;
    m_selectedItem->selected();
    return true;
}

void Menu::touchMoved(Touch* touch)
{
    MenuItem* item = itemForTouch(touch);
    // This also covers a finger moving over empty space, where both are null.
    if (item == m_selectedItem.get()) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch*)
{
    // Moved to a local first, so the item stays alive through its callback and the menu is free to
    // take a new press.
    Ref<MenuItem> item = std::move(m_selectedItem);
    if (!item) return;
    item->unselected();
    // The item may have left the menu while the finger was down.
    if (item->getParent() != this) return;
    Ref<Menu> keep(this); // the callback may remove the menu
    item->activate();
}

void Menu::touchCancelled(Touch*)
{
    Ref<MenuItem> item = std::move(m_selectedItem);
    if (item) item->unselected();
}

void Menu::onExit()
{
    // Without this, an item pressed at exit would keep its highlight and block touches after the
    // menu enters again.
    touchCancelled(nullptr);
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(Touch* touch) const
{
    // The item drawn on top wins.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space accounts for its rotation and scale, so the unscaled
        // content size is the right rectangle.
        const Vec2 local = item->convertToNodeSpace(touch->getLocation());
        if (Rect(Vec2(), item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

} // namespace engine
