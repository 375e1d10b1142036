/*
 * Gives the base class two states and starts at 0.
 */
#include "floorplan/rain-item.h"

RainItem::RainItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y)
    : StateIconItem(parent, IconRain, 2, eid, scale_x, scale_y)
{
    setStatus(0);
}
