#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Renderer;

/// A node of the scene graph. Children are drawn in z-order (then insertion order), those with
/// negative z before the node's own content. Changing the tree while it is being visited or
/// updated is safe: the walk works on a snapshot of the children.
class Node : public Object {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    /// With clean-up, the node's actions and callbacks (and its children's) are stopped.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    const std::vector<Ref<Node>>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int getZOrder() const { return m_zOrder; }

    // Geometry (pixels; rotation in degrees, clockwise)
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchor; }
    /// The anchor in points: anchor × content size.
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    /// When true the anchor does not move the node (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    // Colour: tints the node's own drawing (sprites, labels, shapes); not inherited.
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }

    /// The node's rectangle in its parent's coordinates.
    Rect boundingBox() const;
    /// The smallest world rectangle holding the node's content and its visible children's;
    /// an empty rectangle at the node's origin when nothing of it has a size.
    Rect visibleWorldBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;

    // Life in the running scene
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    /// Stops the node's actions and callbacks and those of its children.
    virtual void cleanup();

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // Callbacks. A node that is not in the running scene keeps its callbacks and actions
    // paused until it enters.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Runs `callback` every `interval` seconds (0: every frame); scheduling a key again
    /// changes its interval only.
    void schedule(const std::string& key, std::function<void(float)> callback, float interval = 0);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing
    /// Draws the node and its children; `parent` is the parent's world transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parent);
    /// Draws the node's own content; `world` maps node coordinates to the screen.
    virtual void draw(Renderer& renderer, const AffineTransform& world);

protected:
    void sortChildrenIfNeeded();

    std::vector<Ref<Node>> m_children;
    Node* m_parent = nullptr; // the parent owns this node
    int m_tag = kInvalidTag;
    int m_zOrder = 0;
    unsigned m_orderOfArrival = 0;
    bool m_childrenDirty = false;
    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;
    bool m_ignoreAnchor = false;
    bool m_running = false;
    Color3B m_color;
    std::uint8_t m_opacity = 255;
};

} // namespace engine
