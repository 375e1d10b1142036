/*
 * Maps work 1 and 2 to blind pictures 3 and 4, which follow the status pictures 0 to 2; work 0
 * gets an empty key.
 */
#include "shading/jalo-item2.h"

#include "core/helper.h"
#include "core/icon-types.h"

JaloItem2::JaloItem2(QGraphicsItem *parent, int j_id, int icon_id, int eid, int scale_x, int scale_y)
    : ShadingIconItem(parent, icon_id, "JaloItem2::setCurrentPixmap unknown work:")
    , j_id(j_id)
{
    addPicture(0, QString());
    addPicture(1, Helper::iconKey(IconBlind, eid, 3, scale_x, scale_y));
    addPicture(2, Helper::iconKey(IconBlind, eid, 4, scale_x, scale_y));
}
