/*
 * Specialises the shared state icon for wind sensors, adding only a constructor.
 */
#pragma once

#include "floorplan/state-icon-item.h"

// Wind-sensor icon: states 0 and 1.
class WindItem : public StateIconItem
{
    Q_OBJECT

public:
    WindItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y);
};
