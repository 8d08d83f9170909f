/*
 * Implements menu items that run a callback, swap between images or cycle through sub-items. Press
 * and enable changes arrive through selected, unselected and setEnabled: the image item then
 * recomputes which child is visible, while the toggle hands the change on to its sub-items.
 * Activation ends in the stored callback, and the toggle advances first so that the callback sees
 * the new index.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback)
{
    return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init(Callback callback)
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (!m_enabled || !m_callback) return;
    // The callback may replace itself or drop the item from the menu.
    Ref<MenuItem> keep(this);
    // Calling the member directly would destroy the function and its captures in the middle of its
    // own call if it set a new callback.
    Callback callback = m_callback;
    callback(this);
}

Rect MenuItem::rect() const
{
    return boundingBox();
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    // The normal image is required because the other two fall back to it; those may be null.
    if (!normal || !MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(m_normal, image);
    // Only the normal image sets the size, so the touch area stays the same while another image
    // shows.
    if (image) setContentSize(image->getContentSize());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(m_selectedImage, image);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(m_disabled, image);
    updateImages();
}

void MenuItemSprite::replaceImage(Ref<Node>& slot, Node* image)
{
    if (slot.get() == image) return;
    Ref<Node> old = std::move(slot);
    // The slot is refilled before the check below, which must see the new state. If A fills the
    // normal and selected slots and B replaces the selected one, A stays a child because the
    // normal slot still holds it.
    slot = image;
    // One node may fill two slots; it stays while any slot holds it.
    if (old && old != m_normal && old != m_selectedImage && old != m_disabled) removeChild(old, true);
    // An image already under this item came in through another slot and is placed already; adding
    // it again would break the one-parent rule.
    if (!image || image->getParent() == this) return;
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
}

void MenuItemSprite::updateImages()
{
    // Which image shows: disabled, else selected while pressed, else normal; a missing
    // image falls back to the normal one.
    Node* shown = m_normal.get();
    // A disabled item with no disabled image shows the normal one, even while pressed.
    if (!m_enabled && m_disabled)
        shown = m_disabled.get();
    else if (m_enabled && m_selected && m_selectedImage)
        shown = m_selectedImage.get();
    // The test compares nodes, not slots, so a node filling two slots gets the same answer both
    // times.
    for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback)
{
    // An empty name yields no node, which init accepts for the selected and disabled images but
    // not for the normal one.
    auto sprite = [](const std::string& file) -> Node* { return file.empty() ? nullptr : Sprite::create(file); };
    return createAutoreleased<MenuItemImage>(sprite(normal), sprite(selected), sprite(disabled), std::move(callback));
}

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items)
{
    return createAutoreleased<MenuItemToggle>(std::move(callback), items);
}

bool MenuItemToggle::init(Callback callback, const std::vector<MenuItem*>& items)
{
    if (!MenuItem::init(std::move(callback))) return false;
    for (MenuItem* item : items)
        if (item) m_items.emplace_back(item);
    if (m_items.empty()) return false;
    m_index = unsigned(m_items.size()); // so that the first selection shows item 0
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::setSelectedIndex(unsigned index)
{
    if (index >= m_items.size() || index == m_index) return;
    // During init the index is still past the end, so nothing is removed. Skipping clean-up lets a
    // sub-item keep its actions and callbacks for its next turn.
    if (m_index < m_items.size()) removeChild(m_items[m_index], false);
    m_index = index;
    MenuItem* item = m_items[index].get();
    const Size size(item->getContentSize().width * item->getScaleX(),
                    item->getContentSize().height * item->getScaleY());
    // The size includes the sub-item's scale, so the toggle's touch area matches what is drawn.
    setContentSize(size);
    item->setPosition(size.width / 2, size.height / 2);
    addChild(item);
}

MenuItem* MenuItemToggle::selectedItem() const
{
    return m_index < m_items.size() ? m_items[m_index].get() : nullptr;
}

void MenuItemToggle::activate()
{
    if (!m_enabled) return;
    // Wraps around: with three items, index 2 leads to (2 + 1) % 3 = 0. With a single item the
    // index stays at 0 and the callback still runs. Init refuses an empty list, so the divisor is
    // not zero.
    setSelectedIndex((m_index + 1) % unsigned(m_items.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    selectedItem()->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    // Menu::touchEnded calls this before activate, so it reaches the sub-item that was pressed,
    // not the next one.
    selectedItem()->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so that a later switch shows the right state.
    for (Ref<MenuItem>& item : m_items)
        item->setEnabled(enabled);
}

} // namespace engine
