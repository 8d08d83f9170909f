#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

/// An item of a `Menu`. Activating it calls its callback with the item as sender.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Object* sender)>;

    static MenuItem* create(Callback callback);
    bool init(Callback callback);

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    /// The item's rectangle in its parent's (the menu's) coordinates.
    Rect rect() const;

protected:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

/// An item showing one of three nodes: normal, selected (while pressed), disabled.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return m_normal.get(); }
    void setNormalImage(Node* image);
    Node* getSelectedImage() const { return m_selectedImage.get(); }
    void setSelectedImage(Node* image);
    Node* getDisabledImage() const { return m_disabled.get(); }
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void updateImages();
    void replaceImage(Ref<Node>& slot, Node* image);

    Ref<Node> m_normal;
    Ref<Node> m_selectedImage;
    Ref<Node> m_disabled;
};

/// `MenuItemSprite` whose images are image files.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
};

/// Shows one of its sub-items; activating it shows the next and then calls the callback.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& items);
    bool init(Callback callback, const std::vector<MenuItem*>& items);

    unsigned getSelectedIndex() const { return m_index; }
    void setSelectedIndex(unsigned index);
    MenuItem* selectedItem() const;
    const std::vector<Ref<MenuItem>>& getSubItems() const { return m_items; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<Ref<MenuItem>> m_items;
    unsigned m_index = 0;
};

} // namespace engine
