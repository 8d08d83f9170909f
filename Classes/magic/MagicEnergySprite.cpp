#include "magic/MagicEnergySprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime/Director.h"
#include "engine/scene/TextureCache.h"
#include "shell/SpriteUtility.h"
#include "utils/FilledPolygon.h"

namespace {

const char* const kTickKey = "increase";

} // namespace

MagicEnergySprite* MagicEnergySprite::create(const std::string& fileName, const engine::Size& size,
                                             float timeDelay)
{
    return engine::createAutoreleased<MagicEnergySprite>(fileName, size, timeDelay);
}

bool MagicEnergySprite::init(const std::string& fileName, const engine::Size& size, float timeDelay)
{
    if (!Node::init()) return false;
    m_inProgress = false;
    engine::Texture2D* texture = engine::TextureCache::instance().addImage(fileName);
    const engine::Size picture = texture ? texture->getContentSize() : engine::Size();
    m_timeRestore = float(engine::Director::instance().getAnimationInterval());
    buildQuarters(picture.width, picture.height, angleStep(m_timeRestore, timeDelay));
    m_polygon = FilledPolygon::create(m_shownPoints, texture);
    addChild(m_polygon);
    setContentSize(size);
    return true;
}

float MagicEnergySprite::angleStep(float timeRestore, float timeDelay)
{
    return timeRestore * 720 / std::max(timeDelay, 0.2f);
}

void MagicEnergySprite::buildQuarters(float w, float h, float step)
{
    // A zero frame interval or an endless delay would never finish the circle.
    constexpr float kMinStep = 0.01f;
    if (!(step >= kMinStep)) step = kMinStep;
    const float hw = w * 0.5f, hh = h * 0.5f;
    // Corners that square off each quarter once its arc is done, clockwise from the top right.
    const Vector2dList corners[] = {
        {{hw, hh}, {hw, h}, {w, h}, {w, hh}},
        {{w, 0}, {hw, 0}},
        {{0, 0}, {0, hh}},
        {},
    };
    m_quarters.clear();
    Vector2dList arc{{hw, hh}};
    // Angles are taken from their index and compared with a tolerance, so that a step such as
    // 4.0000005 still ends each quarter on its axis instead of one point short.
    constexpr double kTolerance = 1e-3;
    for (int k = 0;; ++k) {
        const double a = 90 - double(k) * double(step);
        if (a < -(270 + double(step)) - kTolerance) break;
        const std::size_t closed = m_quarters.size();
        if (closed < 4 && a < -90.0 * double(closed) - kTolerance) {
            m_quarters.emplace_back(PolygonBean::create(arc, corners[closed]));
            arc.clear();
        }
        const double radians = a * std::numbers::pi / 180;
        arc.push_back({hw + hw * float(std::cos(radians)), hh + hw * float(std::sin(radians))});
    }
}

void MagicEnergySprite::start()
{
    if (m_inProgress) return;
    m_quarterIndex = 0;
    m_pointIndex = 0;
    m_shownPoints.clear();
    m_settledPoints.clear();
    m_inProgress = true;
    schedule(kTickKey, [this](float) { increase(); }, m_timeRestore);
}

void MagicEnergySprite::increase()
{
    const Vector2dList& round = m_quarters[std::size_t(m_quarterIndex)]->getRoundPolygon();
    if (m_pointIndex < int(round.size())) {
        const Vector2d& point = round[std::size_t(m_pointIndex)];
        // A point sharing a coordinate with the last one would only add a sliver.
        if (m_shownPoints.empty() || (point.x != m_shownPoints.back().x && point.y != m_shownPoints.back().y)) {
            m_shownPoints.push_back(point);
        }
        ++m_pointIndex;
    } else {
        const Vector2dList& corners = m_quarters[std::size_t(m_quarterIndex)]->getRectPolygon();
        m_settledPoints.insert(m_settledPoints.end(), corners.begin(), corners.end());
        m_shownPoints = m_settledPoints;
        m_pointIndex = 0;
        ++m_quarterIndex;
    }
    if (m_quarterIndex < int(m_quarters.size())) {
        showPoints(m_shownPoints);
        return;
    }
    if (m_polygon) m_polygon->setWholePicture();
    m_inProgress = false;
    unschedule(kTickKey);
    if (m_callbackAction) runAction(m_callbackAction);
}

void MagicEnergySprite::showPoints(const Vector2dList& points)
{
    // Every polygon of the sweep is seen whole from its first point, the picture's centre.
    if (m_polygon) m_polygon->setFanPoints(points);
}

void MagicEnergySprite::setContentSize(const engine::Size& size)
{
    Node::setContentSize(size);
    if (m_polygon && m_polygon->getTexture()) SpriteUtility::setNodeSize(m_polygon, size);
}

void MagicEnergySprite::cleanup()
{
    m_callbackAction = nullptr;
    m_quarters.clear();
    Node::cleanup();
}
