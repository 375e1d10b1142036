/*
 * Sets up a two-picture icon and shows state 0 immediately.
 */
#include "floorplan/wind-item.h"

WindItem::WindItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y)
    : StateIconItem(parent, IconWind, 2, eid, scale_x, scale_y)
{
    setStatus(0);
}
