/*
 * Declares an icon that adds only its constructor.
 */
#pragma once

#include "floorplan/state-icon-item.h"

// Radiator icon: states 0 to 2.
class RadiatorItem : public StateIconItem
{
    Q_OBJECT

public:
    RadiatorItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y);
};
