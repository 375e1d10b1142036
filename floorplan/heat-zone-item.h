/*
 * Adds nothing to StateIconItem but a constructor of its own.
 */
#pragma once

#include "floorplan/state-icon-item.h"

// Heat-zone icon: states 0 to 3.
class HeatZoneItem : public StateIconItem
{
    Q_OBJECT

public:
    HeatZoneItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y);
};
