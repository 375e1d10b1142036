#pragma once

#include "floorplan/state-icon-item.h"

// Light-level (dusk) sensor icon: states 0 to 2.
class LightItem : public StateIconItem
{
    Q_OBJECT

public:
    LightItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y);
};
