/*
 * Sets up a four-picture icon and shows state 0 at once.
 */
#include "floorplan/state-machine-item.h"

StateMachineItem::StateMachineItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y)
    : StateIconItem(parent, IconStateMachine, 4, eid, scale_x, scale_y)
{
    setStatus(0);
}
