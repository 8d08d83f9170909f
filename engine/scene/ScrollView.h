#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView*) {}
};

enum class ScrollDirection { None, Horizontal, Vertical, Both };

/// A clipped window of `viewSize` over a larger container node, scrolled by dragging a finger
/// (touch priority 0, not swallowing) or by the mouse wheel over it. The container's position is the content offset; the
/// delegate hears of every change of it. After the finger lifts the container glides to a stop
/// and, unless bouncing is on, never leaves the range [minContainerOffset, maxContainerOffset];
/// with bouncing on, it may be dragged past the range and springs back when released. A
/// container smaller than the view rests at the view's top-left corner.
class ScrollView : public Layer {
public:
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init(const Size& viewSize, Node* container);

    void setContainer(Node* container);
    Node* getContainer() const { return m_container.get(); }
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    /// The container's size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    void setDirection(ScrollDirection direction) { m_direction = direction; }
    ScrollDirection getDirection() const { return m_direction; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isBounceable() const { return m_bounceable; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    /// Recomputes the scrolling range after the container or view changed.
    void updateInset();
    bool isTouchMoved() const { return m_touchMoved; }
    /// Whether a world point lies in the visible window.
    bool isInView(Vec2 worldPoint) const;

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    /// A line of the wheel moves the content a fifth of the view, along the view's direction
    /// (vertical first), within the range.
    bool wheelTurned(Vec2 location, float lines) override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parent) override;

private:
    /// Per frame while a finger drags, the container glides or an animated move runs.
    void glide(float dt);
    void startMotion();
    void stopMotion();
    /// Springs back into the range when bouncing left the container outside it.
    void relocate();
    Vec2 clamped(Vec2 offset) const;
    Vec2 alongDirection(Vec2 delta) const;
    void moveContainer(Vec2 offset);

    Ref<Node> m_container;
    Size m_viewSize;
    ScrollDirection m_direction = ScrollDirection::Both;
    bool m_bounceable = true;
    ScrollViewDelegate* m_delegate = nullptr; // borrowed
    Touch* m_touch = nullptr;                 // the dispatcher owns it
    Vec2 m_lastPoint;
    Vec2 m_velocity;         // points per second
    Vec2 m_dragSinceFrame;   // what the finger moved the container since the last frame
    Vec2 m_animationFrom, m_animationTo;
    float m_animationElapsed = 0;
    bool m_animating = false;
    bool m_touchMoved = false;
};

} // namespace engine
