/*
 * Turns drags, wheel turns and requested offsets into positions of the container, with one
 * scheduled callback, glide, driving whatever takes time. touchMoved gathers movement in
 * m_dragSinceFrame, glide turns it into m_velocity, and after release the same callback lets that
 * speed decay, then has relocate bring the container back into range. glide serves a held finger
 * first, then an animation, then leftover speed. Offsets are applied through moveContainer, which
 * tells the delegate, and a new motion begins with stopMotion, so nothing of the previous one
 * leaks into it.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"

namespace engine {

namespace {

// Reserved so that it never collides with a key the game picks.
const std::string kMotionKey = "engine.ScrollView.motion";
constexpr float kAnimationSeconds = 0.15f;
// A glide loses this share of its speed every 1/60 s and stops below kStopSpeed.
constexpr float kDecayPerFrame = 0.95f;
constexpr float kStopSpeed = 60; // points per second: one point a frame

bool isShown(const Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

} // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init(const Size& viewSize, Node* container)
{
    if (!Layer::init()) return false;
    // The container does not exist yet, so the range is only applied once setContainer calls
    // updateInset.
    setViewSize(viewSize);
    setContainer(container ? container : Layer::create());
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container)
{
    if (!container || container == m_container.get()) return;
    stopMotion();
    if (m_container) removeChild(m_container, true);
    m_container = container;
    // The offset arithmetic takes the container's position to be its bottom-left corner, so a
    // container set up otherwise is brought into line here.
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint({0, 0});
    addChild(container);
    updateInset();
}

void ScrollView::setViewSize(const Size& size)
{
    m_viewSize = size;
    // The qualified call sets this node's own size; the override in this class would resize the
    // container instead.
    Node::setContentSize(size);
    updateInset();
}

void ScrollView::setContentSize(const Size& size)
{
    if (!m_container) return;
    m_container->setContentSize(size);
    updateInset();
}

const Size& ScrollView::getContentSize() const
{
    return m_container ? m_container->getContentSize() : Node::getContentSize();
}

Vec2 ScrollView::getContentOffset() const
{
    return m_container ? m_container->getPosition() : Vec2();
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    if (!m_container) return;
    stopMotion();
    // With bouncing on, the caller may place the container outside the range.
    if (!m_bounceable) offset = clamped(offset);
    if (!animated) {
        moveContainer(offset);
        return;
    }
    m_animationFrom = getContentOffset();
    m_animationTo = offset;
    m_animationElapsed = 0;
    m_animating = true;
    startMotion();
}

Vec2 ScrollView::minContainerOffset() const
{
    if (!m_container) return {};
    const Size& content = m_container->getContentSize();
    const float width = content.width * m_container->getScaleX();
    const float height = content.height * m_container->getScaleY();
    // A view of 100 by 100 over content of 300 by 400 gives (-200, -300), and the maximum is (0,
    // 0). Content of 50 by 40 gives (0, 60) for both ends, which pins it to the top-left corner.
    return {std::min(0.f, m_viewSize.width - width), m_viewSize.height - height};
}

Vec2 ScrollView::maxContainerOffset() const
{
    return {0, std::max(0.f, minContainerOffset().y)};
}

Vec2 ScrollView::clamped(Vec2 offset) const
{
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // std::clamp needs low <= high, which holds on both axes: low.x is at most 0, and high.y is at
    // least low.y.
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

void ScrollView::updateInset()
{
    if (m_container && !m_bounceable && !m_touch && !m_animating) moveContainer(clamped(getContentOffset()));
}

Vec2 ScrollView::alongDirection(Vec2 delta) const
{
    switch (m_direction) {
    case ScrollDirection::None: return {};
    case ScrollDirection::Horizontal: return {delta.x, 0};
    case ScrollDirection::Vertical: return {0, delta.y};
    case ScrollDirection::Both: break;
    }
    return delta;
}

void ScrollView::moveContainer(Vec2 offset)
{
    // An unchanged offset is not reported. Otherwise the position is set first, so the delegate
    // reads the new offset when it is called.
    if (offset == getContentOffset()) return;
    m_container->setPosition(offset);
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

bool ScrollView::isInView(Vec2 worldPoint) const
{
    return Rect(Vec2(), m_viewSize).containsPoint(convertToNodeSpace(worldPoint));
}

void ScrollView::registerWithTouchDispatcher()
{
    Director::instance().getTouchDispatcher().addTargetedDelegate(this, 0, false);
}

bool ScrollView::touchBegan(Touch* touch)
{
    // One finger drags at a time.
    if (m_touch || !isRunning() || !isShown(this) || !isInView(touch->getLocation())) return false;
    // A finger put down catches a gliding container. glide is scheduled again below, even before
    // any movement, so that it can measure the drag frame by frame.
    stopMotion();
    m_touch = touch;
    m_lastPoint = touch->getLocation();
    m_touchMoved = false;
    startMotion();
    return true;
}

void ScrollView::touchMoved(Touch* touch)
{
    if (touch != m_touch) return;
    const Vec2 delta = alongDirection(touch->getLocation() - m_lastPoint);
    m_lastPoint = touch->getLocation();
    if (delta == Vec2()) return;
    m_touchMoved = true;
    const Vec2 before = getContentOffset();
    const Vec2 target = before + delta;
    moveContainer(m_bounceable ? target : clamped(target));
    // The delegate may have put the container elsewhere; only what stays counts as speed.
    m_dragSinceFrame = m_dragSinceFrame + (getContentOffset() - before);
}

void ScrollView::touchEnded(Touch* touch)
{
    if (touch != m_touch) return;
    // The callback stays scheduled: the next glide finds no finger and either coasts or, below
    // kStopSpeed, stops and relocates.
    m_touch = nullptr;
    if (!m_touchMoved) m_velocity = {};
}

void ScrollView::touchCancelled(Touch* touch)
{
    if (touch != m_touch) return;
    m_touch = nullptr;
    // A cancelled drag does not coast, but glide still springs the container back.
    m_velocity = {};
}

bool ScrollView::wheelTurned(Vec2 location, float lines)
{
    if (m_touch || !isRunning() || !isShown(this) || !isInView(location) || m_direction == ScrollDirection::None)
        return false;
    constexpr float kViewPerLine = 0.2f;
    // Wheel up shows what lies above: the container moves down. A sideways view takes the
    // wheel as left and right.
    Vec2 delta = m_direction == ScrollDirection::Horizontal ? Vec2(lines * m_viewSize.width * kViewPerLine, 0)
                                                            : Vec2(0, -lines * m_viewSize.height * kViewPerLine);
    // One line over a view 200 high is 0.2 * 200 = 40 points. The clamp below applies even with
    // bouncing on, so the wheel needs no spring back.
    stopMotion();
    moveContainer(clamped(getContentOffset() + delta));
    return true;
}

void ScrollView::onExit()
{
    // The dispatcher forgets this view's touch on exit; so does the view.
    m_touch = nullptr;
    stopMotion();
    // The callback that would spring the container back has just been stopped, so it is put in
    // range at once.
    if (m_bounceable && m_container) moveContainer(clamped(getContentOffset()));
    Layer::onExit();
}

void ScrollView::startMotion()
{
    if (!isScheduled(kMotionKey)) schedule(kMotionKey, [this](float dt) { glide(dt); });
}

void ScrollView::stopMotion()
{
    unschedule(kMotionKey);
    m_velocity = {};
    m_dragSinceFrame = {};
    m_animating = false;
}

void ScrollView::glide(float dt)
{
    // The drag branch divides by dt.
    if (dt <= 0) return;
    if (m_touch) {
        // Speed comes from the latest frame alone: 5 points in 1/60 s make 300 points per second,
        // while a finger that rests for a frame before lifting leaves none.
        m_velocity = m_dragSinceFrame / dt;
        m_dragSinceFrame = {};
        return;
    }
    if (m_animating) {
        m_animationElapsed += dt;
        const float t = std::min(1.f, m_animationElapsed / kAnimationSeconds);
        // Fast at first, then slowing: halfway through the time, t = 0.5 gives 0.75 of the way.
        const float eased = 1 - (1 - t) * (1 - t);
        moveContainer(m_animationFrom + (m_animationTo - m_animationFrom) * eased);
        if (t >= 1) stopMotion();
        return;
    }
    if (m_velocity.length() < kStopSpeed) {
        // This must come before relocate, which may start an animation that stopMotion would
        // cancel.
        stopMotion();
        relocate();
        return;
    }
    const Vec2 target = getContentOffset() + m_velocity * dt;
    const Vec2 inside = clamped(target);
    // Only the axis that left the range loses its speed; the other goes on gliding.
    if (inside.x != target.x) m_velocity.x = 0;
    if (inside.y != target.y) m_velocity.y = 0;
    moveContainer(inside == target || !m_bounceable ? inside : target);
    // Scaling the exponent by dt keeps the glide alike at different frame rates: one step of 1/30
    // s gives 0.95 squared, about 0.90, as two steps of 1/60 s would.
    m_velocity = m_velocity * std::pow(kDecayPerFrame, dt * 60);
}

void ScrollView::relocate()
{
    const Vec2 inside = clamped(getContentOffset());
    if (inside != getContentOffset()) setContentOffset(inside, true);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parent)
{
    if (!isVisible()) return;
    const AffineTransform world = parent * nodeToParentTransform();
    const Vec2 corners[] = {world.apply({0, 0}), world.apply({m_viewSize.width, 0}),
                            world.apply({0, m_viewSize.height}),
                            world.apply({m_viewSize.width, m_viewSize.height})};
    // The clip is an upright box around the four corners, so a turned view clips loosely: a 100 by
    // 100 square at 45 degrees gets a box about 141 wide.
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    renderer.pushClip(Rect(minX, minY, maxX - minX, maxY - minY));
    Layer::visit(renderer, parent);
    renderer.popClip();
}

} // namespace engine
