/*
 * Builds a four-state icon that starts in state 0.
 */
#include "floorplan/heat-zone-item.h"

HeatZoneItem::HeatZoneItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y)
    : StateIconItem(parent, IconHeatZone, 4, eid, scale_x, scale_y)
{
    setStatus(0);
}
