/*
 * Lays out the detail column of a shop once, in init, and afterwards changes the text, colour,
 * scale and visibility of what was built. Heights are chained downwards from the top edge through
 * the font size, the divider's height and the coin's height, so moving one row moves those below
 * it. The price row and the note share the space under the second divider, and showNeedInfo is the
 * switch between them. The labels start with placeholder or empty text, which the shop replaces
 * through showItem and the getters; fitValues has to follow a change of the value rows.
 */
#include "upgrade/UpgradePanel.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/LocalizedString.h"
#include "shell/ResourceContainer.h"
#include "shell/SpriteUtility.h"
#include "upgrade/ShopButtons.h"
#include "upgrade/ShopColors.h"

namespace {

constexpr float kFontSize = 14;

} // namespace

UpgradePanel* UpgradePanel::create(engine::Size size, const std::vector<engine::MenuItem*>& items)
{
    return engine::createAutoreleased<UpgradePanel>(size, items);
}

bool UpgradePanel::init(engine::Size size, const std::vector<engine::MenuItem*>& items)
{
    m_layer = engine::Layer::create();
    m_layer->setContentSize(size);
    const float f = GlobalUtility::applyDimension(kFontSize);
    const float m = size.width * 0.05f;
    engine::Layer* inner = engine::Layer::create();
    // With a width of 400 the margin m is 20, so the inner layer is 360 wide. Of the 1.5 m taken
    // from the height, m lies below the layer and half of m above it, next to one line of text.
    inner->setContentSize({size.width - 2 * m, size.height - f - 1.5f * m});
    inner->setPosition(m, m);
    m_layer->addChild(inner);
    const engine::Size inside = inner->getContentSize();
    m_rowWidth = inside.width;

    auto label = [&](const char* key, engine::Size box, float y, engine::Color3B color) {
        engine::Label* made = FontUtility::create(key, f);
        made->setDimensions(box);
        made->setFontColor(color);
        made->setPosition(0, y);
        inner->addChild(made);
        return made;
    };
    auto divider = [&](float y) {
        ResourceItem* line = ResourceContainer::resourceById(ResourceSkillsLine);
        engine::Sprite* sprite = engine::Sprite::create(line->getName());
        SpriteUtility::sizeSpriteProp(sprite, line->getSize());
        sprite->setPosition(0, y);
        inner->addChild(sprite);
        return sprite;
    };

    m_titleLabel = label("", inside, 0, ShopColors::kTitle);
    ResourceItem* line = ResourceContainer::resourceById(ResourceSkillsLine);
    const float dividerHeight = GlobalUtility::sizeProp(line->getSize()).height;
    divider(inside.height - f - 2 * dividerHeight);
    // With an inner height of 300 and a font size of 20, d is 256; the current row then stands at
    // 176 and the next row at 156, one font size lower.
    const float d = inside.height - 2.2f * f;
    m_descriptionLabel = label("", {inside.width, d}, 0, ShopColors::kText);
    m_currentLabel = label("field.current", {}, d - 4 * f, ShopColors::kText);
    const float nextY = d - 5 * f;
    m_nextLabel = label("field.next", {}, nextY, ShopColors::kText);
    const float secondDividerY = nextY - 2 * dividerHeight;
    divider(secondDividerY);
    m_priceCoin = ShopButtons::coinSprite();
    const float iconY = secondDividerY - 1.5f * m_priceCoin->getContentSize().height;
    m_priceCoin->setPosition(0, iconY);
    inner->addChild(m_priceCoin);
    m_priceLabel = label("field.format", {}, iconY, ShopColors::kTitle);
    // The label helper puts everything at x = 0, where the coin already is, so the price is moved
    // right by the coin's width.
    m_priceLabel->setPosition(m_priceCoin->getContentSize().width, iconY);
    m_needLabel = label("", {inside.width, nextY - 2 * f}, 0, ShopColors::kNeed);
    m_needLabel->setVisible(false);

    // Without a first item there is nothing to measure the menu by, so m_menu stays null and the
    // panel still counts as built.
    if (items.empty() || !items.front()) return true;
    const engine::Size first = items.front()->getContentSize();
    // The menu hangs on the outer layer, so it is centred in the full width: a 100 wide item in a
    // 400 wide panel gets x = 150.
    m_menu = ShopButtons::menuOf(items, {(size.width - first.width) * 0.5f, iconY - first.height});
    m_layer->addChild(m_menu);
    return true;
}

void UpgradePanel::showItem(const std::string& name, const std::string& description)
{
    m_titleLabel->setString(name);
    m_descriptionLabel->setString(description);
}

void UpgradePanel::fitValues()
{
    // A long figure with its unit, or a long language, would reach into the panel's trim.
    for (engine::Label* row : {m_currentLabel, m_nextLabel}) {
        const float width = row->getContentSize().width;
        // A text 450 wide in a room of 360 gets the scale 0.8. Writing 1 in the other case undoes
        // the shrinking left by an earlier, longer text.
        row->setScale(width > m_rowWidth ? m_rowWidth / width : 1.0f);
    }
}

void UpgradePanel::showNeedInfo(bool flag)
{
    // All three are set together, so the note and the price never show at once; passing false also
    // brings back a price that hidePrice had hidden.
    m_needLabel->setVisible(flag);
    m_priceLabel->setVisible(!flag);
    m_priceCoin->setVisible(!flag);
}

void UpgradePanel::showNote(const std::string& text, engine::Color3B color)
{
    m_needLabel->setString(text);
    m_needLabel->setFontColor(color);
    showNeedInfo(true);
}

void UpgradePanel::showShortOf(std::int64_t missing)
{
    showNote(FontUtility::format(localizedString("field.short"), {std::to_string(missing)}), ShopColors::kNeed);
}

void UpgradePanel::hidePrice()
{
    m_priceLabel->setVisible(false);
    m_priceCoin->setVisible(false);
}

void UpgradePanel::showMenu(bool shown)
{
    if (m_menu) m_menu->setVisible(shown);
}
