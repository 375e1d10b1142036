#include "floorplan/rain-item.h"

RainItem::RainItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y)
    : StateIconItem(parent, 28, 2, eid, scale_x, scale_y)
{
    setStatus(0);
}
