/*
 * Tests how a menu layer turns a list of descriptors into a menu, and how a toggle changes its
 * tile. A descriptor carries a tag, one or two frame names and a selector; the layer cuts the
 * pictures from a sheet and makes an item of each. Activating an item calls the selector on the
 * layer with the item as sender. RecordingLayer keeps those senders, so the tests can tell which
 * item called.
 */
#include <vector>

#include "MenuTest.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "menus/MenuItemToggle.h"
#include "menus/MenuLayer.h"
#include "menus/TiledMenuItem.h"
#include "shell/ResourceContainer.h"

namespace {

// A layer whose items record who called them.
class RecordingLayer : public MenuLayer {
public:
    // Keeps plain pointers without owning the items; they are good for comparing while the menu
    // exists.
    void pressed(engine::Object* sender) { senders.push_back(sender); }
    std::vector<engine::Object*> senders;
};

// The columns give the number of tiles in a frame. Three provide a normal, a selected and a
// disabled picture; two leave the disabled one null.
struct Tiling {
    int columns;
    bool hasDisabledImage;
};

class TiledMenuTest : public MenuTest, public ::testing::WithParamInterface<Tiling> {};

TEST_P(TiledMenuTest, EachDescriptorBecomesATiledItemTaggedWithItsId)
{
    // The layer isn't added to a scene, so this reference is what keeps it alive while its items
    // call it.
    engine::Ref<RecordingLayer> layer = engine::createAutoreleased<RecordingLayer>();
    const MenuLayer::SceneItems items = {
        SceneItem::create(4, "btn_play.png", selectorOf(&RecordingLayer::pressed)),
        SceneItem::create(9, "btn_menu.png", selectorOf(&RecordingLayer::pressed)),
    };
    ResourceItem* sheet = ResourceContainer::resourceById(ResourceButtons);
    engine::Menu* menu = layer->initMenu(sheet->getName(), items, GetParam().columns, 1, sheet->getSize());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 2u);

    // The tags differ from the positions 0 and 1, so an item tagged by its place in the list would
    // not be found.
    for (int tag : {4, 9}) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(tag));
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->getNormalImage(), nullptr);
        EXPECT_NE(item->getSelectedImage(), nullptr);
        EXPECT_EQ(item->getDisabledImage() != nullptr, GetParam().hasDisabledImage);
        // Runs the selector directly, without a touch. Looking at the last sender makes the second
        // round check item 9 and not find item 4 again.
        item->activate();
        EXPECT_EQ(layer->senders.back(), item);
    }
}

INSTANTIATE_TEST_SUITE_P(Tilings, TiledMenuTest,
                         ::testing::Values(Tiling{3, true}, Tiling{2, false}));

TEST_F(MenuTest, NoDescriptorsBuildNoMenu)
{
    engine::Ref<RecordingLayer> layer = engine::createAutoreleased<RecordingLayer>();
    // Both overloads answer an empty list with null, so a caller must check the menu before using
    // it.
    EXPECT_EQ(layer->initMenu("buttons.plist", MenuLayer::SceneItems{}, 3, 1, {70, 31}), nullptr);
    EXPECT_EQ(layer->initMenu("main_menu.plist", MenuLayer::MenuItems{}, {200, 50}), nullptr);
}

TEST_F(MenuTest, TwoFrameItemsShowTheirSelectedFrameAndHaveNoDisabledLook)
{
    engine::Ref<RecordingLayer> layer = engine::createAutoreleased<RecordingLayer>();
    const MenuLayer::MenuItems items = {
        MenuItem::create(2, "menu_rate.png", "menu_rate_selected.png",
                         selectorOf(&RecordingLayer::pressed)),
    };
    engine::Menu* menu = layer->initMenu("main_menu.plist", items, {200, 50});
    ASSERT_NE(menu, nullptr);
    auto* item = dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(2));
    ASSERT_NE(item, nullptr);
    auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage());
    auto* selected = dynamic_cast<engine::Sprite*>(item->getSelectedImage());
    ASSERT_TRUE(normal && selected);
    // Different texture rectangles show that the selected look comes from the second frame and
    // doesn't repeat the first.
    EXPECT_NE(normal->getTextureRect(), selected->getTextureRect());
    EXPECT_EQ(item->getDisabledImage(), nullptr);
}

TEST_F(MenuTest, AFreshToggleShowsTileZeroAndEachActivationTheOther)
{
    engine::Ref<RecordingLayer> layer = engine::createAutoreleased<RecordingLayer>();
    MenuItemToggle* toggle = TiledSpriteMenuItem::createToggle(
        "sound.png", {75, 40}, layer.get(), selectorOf(&RecordingLayer::pressed));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    // A single activation must reach the layer exactly once, with the toggle itself as sender.
    ASSERT_EQ(layer->senders.size(), 1u);
    EXPECT_EQ(layer->senders.back(), toggle);
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
}

} // namespace
