/*
 * Gives the base class three states and starts at 0.
 */
#include "floorplan/radiator-item.h"

RadiatorItem::RadiatorItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y)
    : StateIconItem(parent, IconRadiator, 3, eid, scale_x, scale_y)
{
    setStatus(0);
}
