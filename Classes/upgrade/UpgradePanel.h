#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
class Layer;
class Menu;
class MenuItem;
class Sprite;
} // namespace engine

/// The panel of a shop's selected item: its name, its description, two rows of values and,
/// under the second divider, its price with the shop's buttons, or in their place a note (what
/// it still needs, the coins short, that it is equipped).
class UpgradePanel : public engine::Object {
public:
    /// A panel of `size` whose menu holds the shop's `items`; its layer still needs a parent.
    static UpgradePanel* create(engine::Size size, const std::vector<engine::MenuItem*>& items);
    bool init(engine::Size size, const std::vector<engine::MenuItem*>& items);

    void showItem(const std::string& name, const std::string& description);
    /// After the value rows changed: shrinks a row too wide for the panel to its width.
    void fitValues();
    /// Shows the note in place of the price, or the reverse.
    void showNeedInfo(bool flag);
    /// Shows `text` as the note, in `color`.
    void showNote(const std::string& text, engine::Color3B color);
    /// A press on the buy button without enough coins says how many are missing.
    void showShortOf(std::int64_t missing);
    /// Hides the price and its coin; the note stays as it is.
    void hidePrice();
    void showMenu(bool shown);

    // All borrowed: the layer is a child of the shop's scene once it adds it, the others are
    // the layer's, alive while the scene is. The menu is null when the shop gave no items.
    engine::Layer* getLayer() const { return m_layer; }
    engine::Label* getTitleLabel() const { return m_titleLabel; }
    engine::Label* getDescriptionLabel() const { return m_descriptionLabel; }
    engine::Label* getCurrentLabel() const { return m_currentLabel; }
    engine::Label* getNextLabel() const { return m_nextLabel; }
    engine::Label* getPriceLabel() const { return m_priceLabel; }
    engine::Label* getNeedLabel() const { return m_needLabel; }
    engine::Sprite* getPriceCoin() const { return m_priceCoin; }
    engine::Menu* getMenu() const { return m_menu; }

private:
    engine::Layer* m_layer = nullptr;
    float m_rowWidth = 0; // the room inside the panel's margins
    engine::Label* m_titleLabel = nullptr;
    engine::Label* m_descriptionLabel = nullptr;
    engine::Label* m_currentLabel = nullptr;
    engine::Label* m_nextLabel = nullptr;
    engine::Label* m_priceLabel = nullptr;
    engine::Label* m_needLabel = nullptr;
    engine::Sprite* m_priceCoin = nullptr;
    engine::Menu* m_menu = nullptr;
};
