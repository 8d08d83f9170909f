/*
 * Maintains a tree of nodes: it keeps children sorted for drawing, composes transforms up to the
 * world, and ties callbacks and actions to whether a node is running. Entering and exiting travel
 * from parent to children, resuming or pausing each node's callbacks and actions on the way. A
 * parent owns its children through references while a child points back with a raw pointer, so
 * removal and destruction must clear that pointer. Walks that call into children use a copy of the
 * list, because those calls may change the tree.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

namespace engine {

namespace {

// Reserved so that it never collides with a key the game picks.
const std::string kUpdateKey = "engine.Node.update";

unsigned nextOrderOfArrival()
{
    // One counter serves all nodes, so a later arrival has a higher number whichever parent it
    // joins.
    static unsigned counter = 0;
    return ++counter;
}

bool drawsBefore(const Ref<Node>& a, const Ref<Node>& b)
{
    return a->getZOrder() < b->getZOrder();
}

Scheduler& scheduler() { return Director::instance().getScheduler(); }
ActionManager& actionManager() { return Director::instance().getActionManager(); }

} // namespace

Node* Node::create()
{
    return createAutoreleased<Node>();
}

bool Node::init()
{
    return true;
}

Node::~Node()
{
    // Both managers are keyed by this node's address, and the update callback captures it, so
    // entries left behind would refer to a destroyed node.
    scheduler().unscheduleAllForTarget(this);
    actionManager().removeAllActionsFromTarget(this);
    // A child may outlive its parent if something else holds a reference, and must not follow a
    // dangling pointer.
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

void Node::addChild(Node* child)
{
    // The shorter overloads keep the z-order and tag the child already has and end in the virtual
    // three-argument one, so overriding that one catches them all.
    addChild(child, child->m_zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    assert(child && !child->m_parent && "a node has one parent at a time");
    // Where asserts are compiled out, a bad add is ignored and the child stays where it was.
    if (!child || child->m_parent) return;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_orderOfArrival = nextOrderOfArrival();
    child->m_parent = this;
    // Children stay sorted by z; equal z keeps the order of arrival.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), Ref<Node>(child), drawsBefore);
    // With z values 0, 0, 1, a new child of z 0 goes in at index 2, after its equals. The binary
    // search relies on the list being sorted already.
    m_children.insert(at, Ref<Node>(child));
    // The parent has already entered, so a late child must be brought into the running scene here.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent may hold the last reference, so this node can be gone when the call returns;
    // touch no members after it.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->m_parent != this) return;
    // Erasing the list entry, or a callback below, could release the last other reference while
    // the child is still in use.
    Ref<Node> keep(child);
    // The child exits while still attached, so its onExit can reach its parent.
    if (m_running) child->onExit();
    // Without clean-up, actions and callbacks stay paused from onExit and resume if the node
    // enters again.
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    // Searched only now, because the calls above may have changed the list and would have
    // invalidated an earlier iterator.
    auto it = std::find(m_children.begin(), m_children.end(), keep);
    if (it != m_children.end()) m_children.erase(it);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    std::vector<Ref<Node>> children;
    // The member list is empty before any child is called, so children added from onExit or
    // cleanup go into the new list and are kept.
    children.swap(m_children);
    for (auto& child : children) {
        if (m_running) child->onExit();
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
    }
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->m_parent != this) return;
    child->m_zOrder = zOrder;
    // A fresh number moves the child behind its equals in the list, so it draws on top of them
    // even when its z-order is unchanged.
    child->m_orderOfArrival = nextOrderOfArrival();
    m_childrenDirty = true;
    sortChildrenIfNeeded();
}

void Node::sortChildrenIfNeeded()
{
    if (!m_childrenDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenDirty = false;
}

Node* Node::getChildByTag(int tag) const
{
    // With duplicate tags the first in draw order wins.
    for (auto& child : m_children)
        if (child->m_tag == tag) return child.get();
    return nullptr;
}

void Node::setPosition(const Vec2& position)
{
    m_position = position;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    m_anchor = anchor;
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

void Node::setContentSize(const Size& size)
{
    m_contentSize = size;
}

void Node::setScale(float scale)
{
    m_scaleX = m_scaleY = scale;
}

void Node::setScaleX(float scale)
{
    m_scaleX = scale;
}

void Node::setScaleY(float scale)
{
    m_scaleY = scale;
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchor = ignore;
}

namespace {

Rect boxOfCorners(const AffineTransform& t, const Size& size)
{
    // Rotation can make any corner the extreme one, so all four are needed. A 100×50 node turned
    // by 90 degrees gets a 50×100 box.
    const Vec2 corners[] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                            t.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect unionOf(const Rect& a, const Rect& b)
{
    const float minX = std::min(a.minX(), b.minX()), minY = std::min(a.minY(), b.minY());
    return {minX, minY, std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY};
}

} // namespace

Rect Node::boundingBox() const
{
    return boxOfCorners(nodeToParentTransform(), m_contentSize);
}

Rect Node::visibleWorldBox() const
{
    std::optional<Rect> box;
    // A node without area adds no box of its own; otherwise a plain grouping node would stretch
    // the result to its origin.
    if (m_contentSize.width > 0 && m_contentSize.height > 0) box = boxOfCorners(nodeToWorldTransform(), m_contentSize);
    for (const Ref<Node>& child : m_children) {
        if (!child->isVisible()) continue;
        const Rect inner = child->visibleWorldBox();
        // Skipped only when both sides are zero, so a child with extent in one direction still
        // counts.
        if (inner.size.width <= 0 && inner.size.height <= 0) continue;
        box = box ? unionOf(*box, inner) : inner;
    }
    return box.value_or(Rect(convertToWorldSpace({0, 0}), Size()));
}

AffineTransform Node::nodeToParentTransform() const
{
    // Position · rotation (clockwise, y up) · scale · shift by the anchor.
    float radians = m_rotation * std::numbers::pi_v<float> / 180.f;
    float cosine = std::cos(radians), sine = std::sin(radians);
    AffineTransform t;
    // A point maps to x' = a·x + c·y + tx and y' = b·x + d·y + ty. At 90 degrees (1, 0) becomes
    // (0, -1), so right turns to down, which is clockwise.
    t.a = cosine * m_scaleX;
    t.b = -sine * m_scaleX;
    t.c = sine * m_scaleY;
    t.d = cosine * m_scaleY;
    Vec2 anchor = m_ignoreAnchor ? Vec2() : getAnchorPointInPoints();
    // Makes the anchor land exactly on the position. With position (100, 100), size 40×20, anchor
    // 0.5 and scale 2, the shift is (60, 80), and the anchor point (20, 10) maps back to (100,
    // 100).
    t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first. Nothing
    // is cached, so the cost grows with depth.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform() * t;
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

void Node::onEnter()
{
    // Set before the children enter, so a child added from one of their onEnter calls enters
    // through addChild; the copy below does not hold it.
    m_running = true;
    resumeSchedulerAndActions();
    std::vector<Ref<Node>> children = m_children;
    // A sibling's onEnter may have removed this child, which then must not enter.
    for (auto& child : children)
        if (child->m_parent == this) child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<Ref<Node>> children = m_children;
    for (auto& child : children)
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children exit, so anything scheduled or added on this node from their
    // onExit starts paused or stays out.
    m_running = false;
    std::vector<Ref<Node>> children = m_children;
    for (auto& child : children)
        if (child->m_parent == this) child->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Ref<Node>> children = m_children;
    for (auto& child : children)
        child->cleanup();
}

Action* Node::runAction(Action* action)
{
    // The last argument starts the action paused when the node is not running; onEnter resumes it.
    actionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager().getActionByTag(tag, const_cast<Node*>(this));
}

unsigned Node::numberOfRunningActions() const
{
    return actionManager().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::scheduleUpdate()
{
    // The callback holds a bare pointer to the node; cleanup and the destructor both unschedule
    // it.
    schedule(kUpdateKey, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    unschedule(kUpdateKey);
}

void Node::update(float) {}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval)
{
    scheduler().schedule(this, key, std::move(callback), interval, !m_running);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler().isScheduled(const_cast<Node*>(this), key);
}

void Node::unscheduleAllSelectors()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parent)
{
    // Returning here hides the whole subtree, since the children are reached only through this
    // call.
    if (!m_visible) return;
    AffineTransform world = parent * nodeToParentTransform();
    std::vector<Ref<Node>> children = m_children;
    // The list is sorted by z, so one split point is enough: with z values -2, -1, 0, 3 the first
    // two draw behind the node's own content and the last two over it.
    auto firstOnTop = std::find_if(children.begin(), children.end(),
                                   [](const Ref<Node>& c) { return c->m_zOrder >= 0; });
    for (auto it = children.begin(); it != firstOnTop; ++it)
        (*it)->visit(renderer, world);
    draw(renderer, world);
    for (auto it = firstOnTop; it != children.end(); ++it)
        (*it)->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
