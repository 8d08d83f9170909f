#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {

/// One finger. Locations are in scene coordinates (pixels, y up).
class Touch : public Object {
public:
    /// A finger going down at `location`, autoreleased.
    static Touch* create(int id, Vec2 location) { return createAutoreleased<Touch>(id, location); }
    bool init(int id, Vec2 location)
    {
        m_id = id;
        m_location = m_previous = m_start = location;
        return true;
    }

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    void moveTo(Vec2 location) { m_previous = m_location; m_location = location; }

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

/// Receives single touches from `TouchDispatcher`. Only a delegate that answers true to
/// `touchBegan` receives the moves, the end or the cancel of that touch.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool touchBegan(Touch*) { return false; }
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
    /// The mouse wheel turned `lines` (positive: up) over `location`; true when it was used.
    virtual bool wheelTurned(Vec2 /*location*/, float /*lines*/) { return false; }
};

} // namespace engine
