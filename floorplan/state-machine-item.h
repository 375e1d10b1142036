#pragma once

#include "floorplan/state-icon-item.h"

// State-machine (object) icon: states 0 to 3.
class StateMachineItem : public StateIconItem
{
    Q_OBJECT

public:
    StateMachineItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y);
};
