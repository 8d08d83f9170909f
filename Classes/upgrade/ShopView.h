#pragma once

#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/scene/ScrollView.h"

namespace engine {
class Layer;
class MenuItem;
class Touch;
} // namespace engine

/// The sideways view of a shop's buttons (the skill tree, the turret row). It moves only after
/// a drag past a threshold, so that a touch meant for a button does not shift it; its right
/// edge falls between whole columns of buttons; two arrows in the strip below turn a page.
class ShopView : public engine::Object, public engine::ScrollViewDelegate {
public:
    /// A view of `viewSize` with an empty container, which the shop fills before `finish`.
    static ShopView* create(engine::Size viewSize);
    bool init(engine::Size viewSize);
    /// Once the container holds the buttons, `contentWidth` wide: fits the view to whole
    /// columns and puts the page arrows into `strip`, under the right end of the view's frame.
    void finish(float contentWidth, engine::Layer* strip);

    /// Notes where a touch starts; true when that is in the view, which then follows it.
    bool beginTouch(const engine::Touch& touch);
    void moveTouch(const engine::Touch& touch);
    /// Before the view takes a turn of the wheel at `location`, so that it is not undone.
    void wheelTurning(engine::Vec2 location);
    /// Scroll the view so that the first column cut or hidden on that side shows whole.
    void pageBack(engine::Object* sender = nullptr);
    void pageOn(engine::Object* sender = nullptr);
    void scrollViewDidScroll(engine::ScrollView* view) override;

    // Borrowed: the view is a child of the shop's scene, the container its content and the
    // arrows items in the strip, alive while the scene is.
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Layer* getContainer() const { return m_container; }
    engine::MenuItem* getPageBackItem() const { return m_pageBackItem; }
    engine::MenuItem* getPageOnItem() const { return m_pageOnItem; }
    float getDragThreshold() const { return m_dragThreshold; }
    /// The room a shop keeps around its buttons.
    float getLineStep() const { return m_lineStep; }
    float getContentWidth() const { return m_contentWidth; }

private:
    /// Narrows the view so that its right edge falls after a whole column of buttons.
    void fitViewToColumns();
    /// The arrows end at `right`, in the strip's space.
    void addPageArrows(engine::Layer* strip, float right);
    /// Left and right edges of the buttons in the container, in its space.
    std::vector<std::pair<float, float>> buttonSpans() const;
    /// The room left of the first button, kept before a column a page turn brings in.
    float pageMargin() const;
    /// Each arrow shows only while there is more to see its way.
    void showPageArrows();
    void scrollTo(float left);

    engine::ScrollView* m_scrollView = nullptr;
    engine::Layer* m_container = nullptr;
    engine::MenuItem* m_pageBackItem = nullptr;
    engine::MenuItem* m_pageOnItem = nullptr;
    engine::Vec2 m_touchStart;
    engine::Vec2 m_containerStart;
    float m_dragThreshold = 0;
    float m_lineStep = 0;
    float m_contentWidth = 0;
    bool m_moved = false;
};
