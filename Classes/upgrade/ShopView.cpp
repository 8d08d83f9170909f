#include "upgrade/ShopView.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "upgrade/ShopButtons.h"
#include "upgrade/UpgradeMenuButton.h"

namespace {

// The page arrows are drawn on a word-less button art, larger than the words' buttons so that a
// finger hits them, and nearly square.
constexpr const char* kArrowFrame = "btn_menu.png";
constexpr float kArrowHeightShare = 1.25f;
constexpr float kArrowAspect = 1.5f;
// Below this the view is taken as at its end: offsets come from float sums.
constexpr float kEndTolerance = 0.5f;

} // namespace

ShopView* ShopView::create(engine::Size viewSize)
{
    return engine::createAutoreleased<ShopView>(viewSize);
}

bool ShopView::init(engine::Size viewSize)
{
    m_scrollView = engine::ScrollView::create(viewSize);
    if (!m_scrollView) return false;
    m_dragThreshold = GlobalUtility::applyDimension(15);
    m_container = engine::Layer::create();
    m_container->setAnchorPoint({0, 0});
    m_container->setPosition(0, 0);
    m_lineStep = viewSize.height * 0.05f;
    return true;
}

void ShopView::finish(float contentWidth, engine::Layer* strip)
{
    m_contentWidth = contentWidth;
    // The frame drawn around the view keeps its width when the view narrows to whole columns.
    const float frameRight = m_scrollView->getPosition().x + m_scrollView->getViewSize().width;
    fitViewToColumns();
    const engine::Size view = m_scrollView->getViewSize();
    m_contentWidth = std::max(m_contentWidth, view.width);
    m_container->setContentSize({m_contentWidth, view.height});
    m_scrollView->setContainer(m_container);
    m_scrollView->setContentSize(m_container->getContentSize());
    m_scrollView->updateInset();
    m_scrollView->setDirection(engine::ScrollDirection::Horizontal);
    m_scrollView->setDelegate(this);
    // The shop registers the view's touch handler itself, beside its own.
    m_scrollView->setTouchEnabled(false);
    m_scrollView->setBounceable(false);
    addPageArrows(strip, frameRight);
}

std::vector<std::pair<float, float>> ShopView::buttonSpans() const
{
    std::vector<std::pair<float, float>> spans;
    for (const engine::Ref<engine::Node>& child : m_container->getChildren()) {
        if (!dynamic_cast<UpgradeMenuButton*>(child.get())) continue;
        const float left = child->getPosition().x;
        spans.emplace_back(left, left + child->getContentSize().width);
    }
    return spans;
}

void ShopView::fitViewToColumns()
{
    engine::Size view = m_scrollView->getViewSize();
    if (m_contentWidth <= view.width) return;
    float lastWhole = 0, rightmost = 0;
    for (const auto& [left, right] : buttonSpans()) {
        if (right <= view.width) lastWhole = std::max(lastWhole, right);
        rightmost = std::max(rightmost, right);
    }
    // Only the margin would lie out of sight: nothing to scroll to.
    if (rightmost <= view.width) m_contentWidth = view.width;
    if (lastWhole <= 0 || rightmost <= view.width) return;
    // The same margin after the last whole column as before the first.
    view.width = std::min(view.width, lastWhole + pageMargin());
    m_scrollView->setViewSize(view);
}

float ShopView::pageMargin() const
{
    float first = m_contentWidth;
    for (const auto& [left, right] : buttonSpans()) first = std::min(first, left);
    return first < m_contentWidth ? first : m_lineStep;
}

void ShopView::addPageArrows(engine::Layer* strip, float right)
{
    const engine::Size design = ResourceContainer::resourceById(ResourceButtons)->getSize();
    const float height = design.height * kArrowHeightShare;
    const engine::Size arrow{height * kArrowAspect, height};
    m_pageBackItem = ShopButtons::wordButton(kArrowFrame, "button.page_back", arrow, this, selectorOf(&ShopView::pageBack));
    m_pageOnItem = ShopButtons::wordButton(kArrowFrame, "button.page_on", arrow, this, selectorOf(&ShopView::pageOn));
    if (!m_pageBackItem || !m_pageOnItem) return;
    // Under the frame's right end, between the stage and the balance, at the same place in
    // every shop however far its view narrowed.
    const engine::Size shown = m_pageOnItem->getContentSize();
    const float gap = 0.2f * shown.height;
    const float y = (strip->getContentSize().height - shown.height) * 0.5f;
    m_pageBackItem->setPosition(-shown.width - gap, 0);
    strip->addChild(ShopButtons::menuOf({m_pageBackItem, m_pageOnItem}, {right - shown.width, y}));
    showPageArrows();
}

void ShopView::showPageArrows()
{
    if (!m_pageBackItem || !m_pageOnItem) return;
    const float offset = m_scrollView->getContentOffset().x;
    m_pageBackItem->setVisible(offset < m_scrollView->maxContainerOffset().x - kEndTolerance);
    m_pageOnItem->setVisible(offset > m_scrollView->minContainerOffset().x + kEndTolerance);
}

void ShopView::pageOn(engine::Object*)
{
    const float left = -m_scrollView->getContentOffset().x;
    const float end = left + m_scrollView->getViewSize().width;
    float next = m_contentWidth;
    for (const auto& [buttonLeft, buttonRight] : buttonSpans())
        if (buttonRight > end + kEndTolerance) next = std::min(next, buttonLeft);
    scrollTo(next - pageMargin());
}

void ShopView::pageBack(engine::Object*)
{
    const float left = -m_scrollView->getContentOffset().x;
    float previous = 0;
    for (const auto& [buttonLeft, buttonRight] : buttonSpans())
        if (buttonLeft < left - kEndTolerance) previous = std::max(previous, buttonRight);
    scrollTo(previous + pageMargin() - m_scrollView->getViewSize().width);
}

void ShopView::scrollTo(float left)
{
    // A page turn moves the container as a drag past the threshold does.
    m_moved = true;
    m_scrollView->setContentOffset({-left, m_scrollView->getContentOffset().y}, true);
}

bool ShopView::beginTouch(const engine::Touch& touch)
{
    m_touchStart = touch.getLocation();
    const engine::Rect view{m_scrollView->getPosition(), m_scrollView->getViewSize()};
    if (!view.containsPoint(m_touchStart)) return false;
    m_moved = false;
    m_containerStart = m_container->getPosition();
    return true;
}

void ShopView::moveTouch(const engine::Touch& touch)
{
    if (std::fabs(touch.getLocation().x - m_touchStart.x) > m_dragThreshold) m_moved = true;
}

void ShopView::wheelTurning(engine::Vec2 location)
{
    // The wheel moves the container as a drag past the threshold does.
    if (m_scrollView->isInView(location)) m_moved = true;
}

void ShopView::scrollViewDidScroll(engine::ScrollView*)
{
    if (!m_moved) m_container->setPosition(m_containerStart);
    showPageArrows();
}
