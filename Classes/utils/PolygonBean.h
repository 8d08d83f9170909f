#pragma once

#include "engine/core/Object.h"
#include "utils/Vector2d.h"

/// One quarter of a refill sweep: the arc points swept during it and the corner points that
/// square it off once it is complete.
class PolygonBean : public engine::Object {
public:
    /// Both lists are copied in.
    static PolygonBean* create(Vector2dList roundPolygon, Vector2dList rectPolygon);
    bool init(Vector2dList roundPolygon, Vector2dList rectPolygon);

    virtual const Vector2dList& getRoundPolygon() const { return m_roundPolygon; }
    virtual void setRoundPolygon(const Vector2dList& points) { m_roundPolygon = points; }
    virtual const Vector2dList& getRectPolygon() const { return m_rectPolygon; }
    virtual void setRectPolygon(const Vector2dList& points) { m_rectPolygon = points; }

private:
    Vector2dList m_roundPolygon;
    Vector2dList m_rectPolygon;
};
