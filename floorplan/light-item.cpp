/*
 * Builds a three-state icon that starts in state 0.
 */
#include "floorplan/light-item.h"

LightItem::LightItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y)
    : StateIconItem(parent, IconLightSensor, 3, eid, scale_x, scale_y)
{
    setStatus(0);
}
