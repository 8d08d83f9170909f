/*
 * Builds an autoreleased pair of point lists; init stores both through the virtual setters and
 * returns true.
 */
#include "utils/PolygonBean.h"

PolygonBean* PolygonBean::create(Vector2dList roundPolygon, Vector2dList rectPolygon)
{
    return engine::createAutoreleased<PolygonBean>(roundPolygon, rectPolygon);
}

bool PolygonBean::init(Vector2dList roundPolygon, Vector2dList rectPolygon)
{
    setRoundPolygon(roundPolygon);
    setRectPolygon(rectPolygon);
    return true;
}
