/*
 * Declares an icon that adds only its constructor.
 */
#pragma once

#include "floorplan/state-icon-item.h"

// Rain-sensor icon: states 0 and 1.
class RainItem : public StateIconItem
{
    Q_OBJECT

public:
    RainItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y);
};
