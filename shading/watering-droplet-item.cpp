/*
 * Builds a one-picture icon: the valve's picture 4 is stored as status 0, then selected by
 * setStatus.
 */
#include "shading/watering-droplet-item.h"

#include "core/helper.h"
#include "core/icon-types.h"

WateringDropletItem::WateringDropletItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y)
    : ShadingIconItem(parent, 0, "WateringDropletItem::setStatus unknown status:")
{
    addPicture(0, Helper::iconKey(IconValve, eid, 4, scale_x, scale_y));
    setStatus(0);
}
