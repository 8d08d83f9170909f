/*
 * Drives menus with simulated touches in a headless window and checks which items are activated,
 * shown and placed. The fixture runs a scene with a backdrop that hears touches, and the tests add
 * their menus to it. Item callbacks append their names to one string while the backdrop counts the
 * touches it gets, so the two together tell whether the menu took a touch or let it through.
 */
#include "engine/scene/Menu.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessFixture.h"

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::MenuItemToggle;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// A layer under the menu at the default priority: it hears what the menu lets through.
class Backdrop : public engine::Layer {
public:
    // Counts the start of a touch, so a whole tap adds one. Returning true claims the touch.
    bool touchBegan(engine::Touch*) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

// A bare node with a size is enough for an item's image here, as the tests look at bounds and
// visibility and not at pixels.
Node* box(Size size)
{
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

class MenuTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        backdrop = engine::createAutoreleased<Backdrop>();
        backdrop->setTouchEnabled(true);
        scene = engine::Scene::create();
        scene->addChild(backdrop);
        engine::Director::instance().runWithScene(scene);
    }

    // An item of 40x20 at the menu's origin, which is the window's centre (240, 160).
    MenuItemSprite* addItem(Menu* menu, const std::string& name)
    {
        // The three images are separate nodes, since the item shows and hides them one by one. The
        // name is captured by value because the callback runs long after the parameter is gone.
        MenuItemSprite* item = MenuItemSprite::create(box({40, 20}), box({40, 20}), box({40, 20}),
                                                      [this, name](engine::Object*) { activations += name; });
        menu->addChild(item);
        return item;
    }

    Menu* addMenu()
    {
        Menu* menu = Menu::create();
        scene->addChild(menu);
        return menu;
    }

    void tap(Vec2 at)
    {
        touchBegin(at);
        touchEnd(at);
    }

    engine::Scene* scene = nullptr;
    Backdrop* backdrop = nullptr;
    std::string activations;
};

} // namespace

TEST_F(MenuTest, TapOnAnItemActivatesItAndSwallowsTheTouch)
{
    addItem(addMenu(), "a");
    // The item covers x from 220 to 260 and y from 150 to 170, so this point lies near its lower
    // left corner and not just at its centre.
    tap({225, 152});
    EXPECT_EQ(activations, "a");
    EXPECT_EQ(backdrop->touches, 0);

    tap({100, 100});
    EXPECT_EQ(activations, "a") << "a touch beside every item passes on";
    EXPECT_EQ(backdrop->touches, 1);
}

TEST_F(MenuTest, ItemShowsItsSelectedImageWhilePressedAndActivatesOnlyIfTheFingerEndsOnIt)
{
    MenuItemSprite* item = addItem(addMenu(), "a");
    touchBegin({240, 160});
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());

    // x = 300 is beyond the item's right edge at 260: leaving it deselects the item at once,
    // before the finger lifts.
    touchMove({300, 160});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    touchEnd({300, 160});
    EXPECT_EQ(activations, "");

    touchBegin({240, 160});
    // The touch is cancelled right on the item, so it is the cancelling and not the place that
    // prevents the activation.
    touchCancel({240, 160});
    EXPECT_EQ(activations, "");
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, DisabledItemsHiddenMenusAndDisabledMenusLetTouchesThrough)
{
    Menu* menu = addMenu();
    MenuItemSprite* item = addItem(menu, "a");
    // Each of the three taps below hits the item's place with one obstacle: a disabled item, a
    // disabled menu, a hidden scene. The first two are undone after their tap so that each case
    // stands alone, and the backdrop ends with three touches.
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    tap({240, 160});
    item->setEnabled(true);

    menu->setEnabled(false);
    tap({240, 160});
    menu->setEnabled(true);

    // The menu itself stays visible and is hidden through its parent, while the backdrop in the
    // same scene still hears the touch.
    scene->setVisible(false);
    tap({240, 160});

    EXPECT_EQ(activations, "");
    EXPECT_EQ(backdrop->touches, 3);
}

TEST_F(MenuTest, TheItemOnTopTakesAnOverlappingTouch)
{
    Menu* menu = addMenu();
    addItem(menu, "low");
    // Added later with the same z order, so it lies on top; the lower item must not be activated
    // as well.
    addItem(menu, "high");
    tap({240, 160});
    EXPECT_EQ(activations, "high");
}

TEST_F(MenuTest, ItemRemovedWhilePressedIsNotActivated)
{
    MenuItemSprite* item = addItem(addMenu(), "a");
    touchBegin({240, 160});
    item->removeFromParent();
    // The pool gives up its references as it would at a frame's end, so neither it nor the parent
    // keeps the item. `item` must not be used from here on.
    engine::AutoreleasePool::drain();
    touchEnd({240, 160});
    EXPECT_EQ(activations, "");
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu)
{
    Menu* menu = addMenu();
    // The menu is removed while it is still handling the touch that activated the item. An item
    // made from a callback alone has no size, so it gets one below for the tap to hit.
    menu->addChild(MenuItem::create([menu](engine::Object*) { menu->removeFromParent(); }));
    static_cast<MenuItem*>(menu->getChildren()[0].get())->setContentSize({40, 20});
    tap({240, 160});
    // The one child left is the backdrop.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(MenuTest, AlignsItemsInARowOrAColumnCentredOnTheMenu)
{
    struct Case {
        bool row;
        float padding;
        std::vector<Vec2> positions;
    };
    // Items 40x20, 20x10 and 40x20 (the second scaled by 0.5).
    const Case cases[] = {
        {true, 10, {{-40, 0}, {0, 0}, {40, 0}}},
        {false, 5, {{0, 20}, {0, 0}, {0, -20}}},
        {true, 0, {{-30, 0}, {0, 0}, {30, 0}}},
    };
    // Scaled sizes count. In the first row 40 + 20 + 40 and two gaps of 10 make 120, so it starts
    // at -60 and the centres fall at -40, 0 and 40. The column is 20 + 10 + 20 and two gaps of 5,
    // 60 in all, and runs from the top at 30 downwards, giving 20, 0 and -20.
    for (const Case& c : cases) {
        Menu* menu = addMenu();
        addItem(menu, "a");
        addItem(menu, "b")->setScale(0.5f);
        addItem(menu, "c");
        if (c.row)
            menu->alignItemsHorizontallyWithPadding(c.padding);
        else
            menu->alignItemsVerticallyWithPadding(c.padding);
        for (std::size_t i = 0; i < c.positions.size(); ++i)
            EXPECT_EQ(menu->getChildren()[i]->getPosition(), c.positions[i])
                << (c.row ? "row" : "column") << " padding " << c.padding << " item " << i;
    }
}

TEST_F(MenuTest, ToggleShowsTheNextItemThenCallsBack)
{
    std::vector<unsigned> seen;
    // Declared before it is created because the callback captures it by reference and reads it
    // once a tap comes.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::create(
        [&](engine::Object* sender) {
            EXPECT_EQ(sender, toggle);
            seen.push_back(toggle->getSelectedIndex());
        },
        {MenuItem::create(nullptr), nullptr, MenuItem::create(nullptr)});
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->getSubItems().size(), 2u) << "a missing sub-item is skipped";
    // Items made without an image have no size, and a tap would find nothing to hit.
    for (const auto& sub : toggle->getSubItems()) sub->setContentSize({40, 20});
    toggle->setSelectedIndex(0);
    Menu* menu = addMenu();
    menu->addChild(toggle);

    EXPECT_EQ(toggle->selectedItem()->getParent(), toggle);
    tap({240, 160});
    tap({240, 160});
    tap({240, 160});
    // Starting from index 0, the callback already sees the new index, so three taps record 1, 0,
    // 1.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(toggle->getChildrenCount(), 1u) << "only the selected sub-item is shown";

    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u) << "an index out of range changes nothing";
    // With no sub-items there is nothing to show, so creation gives null.
    EXPECT_EQ(MenuItemToggle::create(nullptr, {}), nullptr);
}

TEST_F(MenuTest, SpriteItemNeedsANormalImageAndTakesItsSize)
{
    // A selected image does not make up for the missing normal one.
    EXPECT_EQ(MenuItemSprite::create(nullptr, box({1, 1}), nullptr, nullptr), nullptr);
    Node* normal = box({30, 12});
    MenuItemSprite* item = MenuItemSprite::create(normal, nullptr, nullptr, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(30, 12));
    item->selected();
    EXPECT_TRUE(normal->isVisible()) << "no selected image: the normal one stays";
}
