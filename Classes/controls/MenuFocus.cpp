#include "controls/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/PlayedBattle.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "menus/MenuContainer.h"
#include "shell/Button.h"
#include "shell/GlobalUtility.h"
#include "utils/Rectangle.h"

namespace {

const engine::Color4B kFrameColor{255, 204, 64, 255}; // the game's gold
constexpr int kFrameLines = 3;                          // one point apart, for a bold frame
constexpr int kFrameZ = 10000;                          // over every panel

engine::Node* runningScreen()
{
    engine::Scene* running = engine::Director::instance().getRunningScene();
    return running && !running->getChildren().empty() ? running->getChildren().front().get() : nullptr;
}

// Visible all the way up, and not scrolled out of its view.
bool isReachable(const engine::Node* node, engine::Vec2 centre)
{
    if (!node->isRunning()) return false;
    for (const engine::Node* up = node; up; up = up->getParent()) {
        if (!up->isVisible()) return false;
        auto* view = dynamic_cast<const engine::ScrollView*>(up);
        if (view && view != node && !view->isInView(centre)) return false;
    }
    const engine::Rect screen({0, 0}, GlobalUtility::screenSize());
    return screen.containsPoint(centre);
}

engine::Rect worldBox(const engine::Node* node, const engine::Rect& local)
{
    const engine::Node* parent = node->getParent();
    if (!parent) return local;
    const engine::Vec2 a = parent->convertToWorldSpace(local.origin);
    const engine::Vec2 b = parent->convertToWorldSpace(local.origin + engine::Vec2(local.size.width, local.size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

engine::Vec2 centreOf(const engine::Rect& box)
{
    return {box.midX(), box.midY()};
}

void collect(engine::Node* node, bool withButtons, std::vector<MenuFocus::Target>& found)
{
    if (!node->isVisible()) return;
    // A menu at rest (under the settings) has no buttons to reach.
    if (auto* menu = dynamic_cast<engine::Menu*>(node); menu && !menu->isEnabled()) return;
    // An item's own children are its looks (a toggle's states), not buttons of their own.
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        const engine::Rect box = worldBox(item, item->rect());
        if (item->isEnabled() && isReachable(node, {box.midX(), box.midY()})) found.push_back({node, box});
        return;
    }
    if (auto* button = dynamic_cast<Button*>(node); button && withButtons && isReachable(node, centreOf(button->rect())))
        found.push_back({node, button->rect()});
    for (const auto& child : node->getChildren()) collect(child.get(), withButtons, found);
}

// How far `to` lies from `from` the given way, the sideways offset counting double;
// none when it does not lie that way.
std::optional<float> distanceThatWay(engine::Vec2 from, engine::Vec2 to, MenuFocus::Direction direction)
{
    const engine::Vec2 d = to - from;
    float along = 0, across = 0;
    switch (direction) {
    case MenuFocus::Direction::Up: along = d.y; across = d.x; break;
    case MenuFocus::Direction::Down: along = -d.y; across = d.x; break;
    case MenuFocus::Direction::Left: along = -d.x; across = d.y; break;
    case MenuFocus::Direction::Right: along = d.x; across = d.y; break;
    }
    if (along <= 0.5f) return std::nullopt;
    return along + 2 * std::fabs(across);
}

} // namespace

MenuFocus::~MenuFocus()
{
    clear();
}

void MenuFocus::queueTouch(engine::TouchPhase phase, engine::Vec2 point)
{
    engine::Director& director = engine::Director::instance();
    director.queueTouch(phase, kFinger, {point.x, director.getWinSize().height - point.y});
}

std::vector<MenuFocus::Target> MenuFocus::targets()
{
    std::vector<Target> found;
    engine::Node* screen = runningScreen();
    if (!screen) return found;
    // In a battle only a panel's buttons take the focus; in play the keys aim and cast. The
    // whole scene is searched: the settings lie over the screen, not in it.
    const bool battle = dynamic_cast<PlayedBattle*>(screen) != nullptr;
    if (battle && MenuContainer::isEmpty()) return found;
    collect(engine::Director::instance().getRunningScene(), !battle, found);
    // Reading order: rows from the top, each from the left.
    std::stable_sort(found.begin(), found.end(), [](const Target& a, const Target& b) {
        if (std::fabs(a.box.midY() - b.box.midY()) > 1) return a.box.midY() > b.box.midY();
        return a.box.midX() < b.box.midX();
    });
    return found;
}

std::optional<MenuFocus::Target> MenuFocus::current(const std::vector<Target>& targets) const
{
    for (const Target& target : targets)
        if (target.node == m_focused.get()) return target;
    return std::nullopt;
}

bool MenuFocus::move(Direction direction)
{
    const std::vector<Target> all = targets();
    if (all.empty()) return false;
    const std::optional<Target> from = current(all);
    if (!from) {
        focus(all.front());
        return true;
    }
    const Target* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Target& target : all) {
        const auto distance = distanceThatWay(centreOf(from->box), centreOf(target.box), direction);
        if (distance && *distance < bestDistance) {
            bestDistance = *distance;
            best = &target;
        }
    }
    if (best) focus(*best);
    return true;
}

bool MenuFocus::press()
{
    const std::vector<Target> all = targets();
    if (all.empty()) return false;
    std::optional<Target> chosen = current(all);
    if (!chosen && all.size() == 1) chosen = all.front();
    if (!chosen) {
        focus(all.front());
        return true;
    }
    queueTouch(engine::TouchPhase::Began, centreOf(chosen->box));
    queueTouch(engine::TouchPhase::Ended, centreOf(chosen->box));
    return true;
}

void MenuFocus::follow()
{
    if (!m_focused) return;
    const std::vector<Target> all = targets();
    std::optional<Target> target = current(all);
    // A panel that made its buttons anew keeps the focus on the one in the same place.
    if (!target)
        for (const Target& other : all)
            if ((centreOf(other.box) - centreOf(m_box)).length() < 1) target = other;
    if (target) focus(*target);
    else clear();
}

void MenuFocus::clear()
{
    if (m_frame) m_frame->removeFromParentAndCleanup(true);
    m_frame = nullptr;
    m_focused = nullptr;
}

void MenuFocus::focus(const Target& target)
{
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running) return;
    if (m_frame && m_frame->getParent() != running) clear();
    if (!m_frame) {
        m_frame = Rectangle::create(target.box, kFrameColor, false);
        for (int line = 1; line < kFrameLines; ++line) m_frame->addChild(Rectangle::create({}, kFrameColor, false), 0, line);
        running->addChild(m_frame, kFrameZ);
    }
    m_focused = target.node;
    m_box = target.box;
    m_frame->setRect(target.box);
    for (int line = 1; line < kFrameLines; ++line) {
        const float inset = float(line);
        if (auto* inner = dynamic_cast<Rectangle*>(m_frame->getChildByTag(line)))
            inner->setRect({inset, inset, target.box.size.width - 2 * inset, target.box.size.height - 2 * inset});
    }
}
