#pragma once

#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "utils/PolygonBean.h"
#include "utils/Vector2d.h"

class FilledPolygon;

/// The refill sweep behind a magic button: the energy picture revealed clockwise from twelve
/// o'clock, one arc point or one settled quarter per tick. The quarters are computed once.
class MagicEnergySprite : public engine::Node {
public:
    static MagicEnergySprite* create(const std::string& fileName, const engine::Size& size, float timeDelay);
    using engine::Node::init;
    virtual bool init(const std::string& fileName, const engine::Size& size, float timeDelay);

    /// Seconds between two ticks (the frame interval).
    virtual float getTimeRestore() const { return m_timeRestore; }
    virtual void setTimeRestore(float seconds) { m_timeRestore = seconds; }
    virtual bool getInProgress() const { return m_inProgress; }
    virtual engine::Action* getCallbackAction() const { return m_callbackAction.get(); }
    /// Run on the sprite when a sweep completes.
    virtual void setCallbackAction(engine::Action* action) { m_callbackAction = action; }

    /// Starts a sweep unless one is running.
    void start();
    /// One tick of the sweep.
    void increase();

    /// Resizes the polygon too, so the picture's coordinates map onto `size`.
    void setContentSize(const engine::Size& size) override;
    void cleanup() override;

    /// Degrees the sweep turns per tick: a sweep takes about half the time delay, never less
    /// than 0.1 s.
    static float angleStep(float timeRestore, float timeDelay);
    const std::vector<engine::Ref<PolygonBean>>& getQuarters() const { return m_quarters; }
    const Vector2dList& getShownPoints() const { return m_shownPoints; }
    FilledPolygon* getPolygon() const { return m_polygon; }

private:
    void buildQuarters(float w, float h, float step);
    void showPoints(const Vector2dList& points);

    Vector2dList m_shownPoints;
    Vector2dList m_settledPoints;
    FilledPolygon* m_polygon = nullptr; // child of the sprite
    std::vector<engine::Ref<PolygonBean>> m_quarters;
    int m_quarterIndex = 0;
    int m_pointIndex = 0;
    float m_timeRestore = 0;
    bool m_inProgress = false;
    engine::Ref<engine::Action> m_callbackAction;
};
