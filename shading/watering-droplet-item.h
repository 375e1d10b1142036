#pragma once

#include "shading/shading-icon-item.h"

// The droplet laid over a valve icon that turns while the valve waters.
class WateringDropletItem : public ShadingIconItem
{
    Q_OBJECT

public:
    WateringDropletItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y);
};
