/*
 * Checks the scene tree: where nodes land, in what order they draw, when their actions and
 * callbacks run and how long they live. The tests hang nodes under the fixture's stage and step
 * frames by hand, then read positions, a log string written while drawing, or flags set by
 * destructors. Coordinates grow upwards and a positive rotation turns clockwise.
 */
#include "engine/scene/Node.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineStage.h"
#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {

// Turning a point goes through sines and cosines, which leave small rounding errors, so an exact
// comparison would fail.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// Writes its name when drawn.
class Drawn : public Node {
public:
    // The node keeps the pointer and writes through it whenever it is drawn, so the log must last
    // as long as frames are stepped.
    static Drawn* create(std::string name, std::string* log)
    {
        auto* node = createAutoreleased<Drawn>();
        node->m_name = std::move(name);
        node->m_log = log;
        return node;
    }
    void draw(Renderer&, const AffineTransform&) override { *m_log += m_name; }

private:
    std::string m_name;
    std::string* m_log = nullptr;
};

class NodeTest : public EngineStage {};

} // namespace

TEST_F(NodeTest, WorldTransformsOfNestedRotatedScaledAndAnchoredNodes)
{
    // The anchor is a fraction of the size and the rotation is in degrees.
    struct Placement {
        Vec2 position;
        Vec2 anchor;
        Size size;
        float rotation;
        Vec2 scale;
    };
    struct Case {
        const char* what;
        Placement parent;
        Placement child;
        Vec2 local;  // a point of the child
        Vec2 world;  // where it lands
    };
    // Changes nothing, so a case with this parent shows the child's own transform alone.
    const Placement plain{{0, 0}, {0, 0}, {0, 0}, 0, {1, 1}};
    // In the scaled case the anchor lies 20 right of and 10 above the corner, which lands at 100 -
    // 2 * 20 = 60 and 100 - 3 * 10 = 70. In the turned, scaled parent, (0, 5) becomes (10, 5) in
    // the parent's space, (20, 10) when doubled, (10, -20) after the clockwise quarter turn and
    // (110, 80) once moved.
    const Case cases[] = {
        {"moved", {{100, 50}, {0, 0}, {}, 0, {1, 1}}, {{10, 5}, {0, 0}, {}, 0, {1, 1}}, {1, 1}, {111, 56}},
        {"anchored at the centre", plain, {{100, 100}, {0.5f, 0.5f}, {40, 20}, 0, {1, 1}}, {0, 0}, {80, 90}},
        {"scaled about its anchor", plain, {{100, 100}, {0.5f, 0.5f}, {40, 20}, 0, {2, 3}}, {0, 0}, {60, 70}},
        {"turned clockwise", plain, {{50, 50}, {0, 0}, {}, 90, {1, 1}}, {10, 0}, {50, 40}},
        {"turned about its anchor", plain, {{50, 50}, {0.5f, 0.5f}, {20, 20}, 180, {1, 1}}, {0, 0}, {60, 60}},
        {"inside a turned, scaled parent",
         {{100, 100}, {0, 0}, {}, 90, {2, 2}}, {{10, 0}, {0, 0}, {}, 0, {1, 1}}, {0, 5}, {110, 80}},
        {"flipped by a negative scale", {{100, 0}, {0, 0}, {}, 0, {-1, 1}}, {{10, 0}, {0, 0}, {}, 0, {1, 1}}, {0, 0}, {90, 0}},
    };
    for (const Case& c : cases) {
        Node* parent = addNode();
        Node* child = Node::create();
        parent->addChild(child);
        for (auto [node, p] : {std::pair{parent, c.parent}, std::pair{child, c.child}}) {
            node->setContentSize(p.size);
            node->setAnchorPoint(p.anchor);
            node->setPosition(p.position);
            node->setRotation(p.rotation);
            node->setScaleX(p.scale.x);
            node->setScaleY(p.scale.y);
        }
        expectNear(child->convertToWorldSpace(c.local), c.world, c.what);
        // The way back needs the inverse of the whole chain, so it is checked with the same
        // numbers.
        expectNear(child->convertToNodeSpace(c.world), c.local, std::string(c.what) + ", back");
    }
}

TEST_F(NodeTest, BoundingBoxCoversTheTurnedNodeAndLayersIgnoreTheirAnchor)
{
    Node* node = addNode();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    node->setRotation(90);
    // Turned by 90 degrees, the 40 x 20 node spans 20 x 40 about (100, 100), which puts the lower
    // left corner at (90, 80).
    EXPECT_EQ(node->boundingBox(), Rect(90, 80, 20, 40));

    Layer* layer = Layer::create();
    layer->setPosition(30, 40);
    // The layer's corner lands exactly on its position; a node anchored at its centre would be
    // shifted by half its size.
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(30, 40));
}

TEST_F(NodeTest, ChildrenDrawInZOrderThenArrivalWithNegativeOnesUnderTheParent)
{
    std::string log;
    Drawn* parent = Drawn::create("P", &log);
    stage()->addChild(parent);
    // Added as c, a, b, d with z orders 1, -1, 0, 1. The negative one draws before the parent,
    // then b, then c and d, which share a z order and keep their arrival order.
    parent->addChild(Drawn::create("c", &log), 1);
    parent->addChild(Drawn::create("a", &log), -1);
    Drawn* b = Drawn::create("b", &log);
    parent->addChild(b, 0);
    parent->addChild(Drawn::create("d", &log), 1);
    stepFrames(1);
    EXPECT_EQ(log, "aPbcd");

    log.clear();
    // Moving b to z order 1 counts as a new arrival there, so it draws after c and d.
    parent->reorderChild(b, 1);
    // The children are held in drawing order by now, so the first is `a`, although it was added
    // second.
    parent->getChildren()[0]->setVisible(false);
    stepFrames(1);
    EXPECT_EQ(log, "Pcdb") << "a hidden node and its children are not drawn";
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndCallbacksWithoutItTheyWait)
{
    Node* parent = addNode();
    // This reference keeps the node alive while it is out of the tree, when no parent holds it.
    Ref<Node> kept = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(kept);
    kept->addChild(grandchild);
    int ticks = 0;
    grandchild->schedule("tick", [&](float) { ++ticks; });
    kept->runAction(MoveBy::create(1, {60, 0}));

    // Without clean-up the action and the grandchild's callback are kept but do not advance until
    // the node is back in the scene.
    kept->removeFromParentAndCleanup(false);
    stepFrames(10);
    EXPECT_EQ(ticks, 0) << "a node out of the scene waits";
    parent->addChild(kept);
    stepFrames(10);
    EXPECT_EQ(ticks, 10);
    // The action covers 60 in one second, so ten frames of a sixtieth each move it by 10. The
    // frames spent outside the tree are not made up for.
    EXPECT_FLOAT_EQ(kept->getPosition().x, 10);

    // Removal without an argument cleans up, so adding the node again brings back neither the
    // callback nor the move: ticks and position both stay at 10.
    kept->removeFromParent();
    parent->addChild(kept);
    stepFrames(10);
    EXPECT_EQ(ticks, 10) << "clean-up reaches the children";
    EXPECT_FALSE(grandchild->isScheduled("tick"));
    EXPECT_FLOAT_EQ(kept->getPosition().x, 10);
}

TEST_F(NodeTest, TagsFindAndRemoveChildren)
{
    Node* parent = addNode();
    Node* tagged = Node::create();
    parent->addChild(Node::create(), 0, 3);
    parent->addChild(tagged, 0, 4);
    EXPECT_EQ(parent->getChildByTag(4), tagged);
    EXPECT_EQ(parent->getChildByTag(5), nullptr);
    parent->removeChildByTag(4);
    // No child has this tag, and the one left with tag 3 must not be touched.
    parent->removeChildByTag(5);
    EXPECT_EQ(parent->getChildByTag(4), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, UnkeptNodesGoAtTheFrameEndNodesInTheTreeStayAndKeptOnesOutliveTheirParent)
{
    // The destructor writes through `gone` without a null check, so the pointer must be set right
    // after creation, and the flag must outlive the node.
    struct Watched : Node {
        ~Watched() override { *gone = true; }
        bool* gone = nullptr;
    };
    bool loneGone = false, childGone = false, keptGone = false;
    auto* lone = createAutoreleased<Watched>();
    lone->gone = &loneGone;
    auto* child = createAutoreleased<Watched>();
    child->gone = &childGone;
    auto* kept = createAutoreleased<Watched>();
    kept->gone = &keptGone;
    stage()->addChild(child);
    stage()->addChild(kept);
    EXPECT_FALSE(loneGone);
    // The end of this frame drops the pool's references. The lone node had no other, while the
    // stage still holds the two it was given.
    stepFrames(1);
    EXPECT_TRUE(loneGone);
    EXPECT_FALSE(childGone);
    child->removeFromParent();
    EXPECT_TRUE(childGone) << "the parent held the last reference";
    // Must come before the removal: the stage holds the last reference, and the node would be
    // destroyed at once.
    kept->keepToFrameEnd();
    kept->removeFromParent();
    EXPECT_FALSE(keptGone) << "kept to the frame's end";
    stepFrames(1);
    EXPECT_TRUE(keptGone);
}

TEST_F(NodeTest, VisibleWorldBoxHoldsTheNodeAndItsShownChildren)
{
    Node* parent = addNode();
    parent->setPosition(10, 20);
    parent->setContentSize({40, 10});
    Node* above = Node::create();
    above->setPosition(30, 5); // sticks out above and to the right
    above->setContentSize({20, 20});
    parent->addChild(above);
    Node* hidden = Node::create();
    hidden->setPosition(-100, -100);
    hidden->setContentSize({5, 5});
    hidden->setVisible(false);
    parent->addChild(hidden);
    // The parent spans (10, 20) to (50, 30) and the child above (40, 25) to (60, 45), so together
    // they measure 50 x 25. The hidden child would have pulled the corner to (-90, -80).
    EXPECT_EQ(parent->visibleWorldBox(), Rect(10, 20, 50, 25));

    Node* empty = addNode();
    empty->setPosition(7, 8);
    // A node without a size gives an empty box at its own place, not at the origin.
    EXPECT_EQ(empty->visibleWorldBox(), Rect(7, 8, 0, 0));
}
