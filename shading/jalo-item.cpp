/*
 * Registers one blind picture for each status from 0 to 2 and makes the icon tappable.
 */
#include "shading/jalo-item.h"

#include "core/helper.h"
#include "core/icon-types.h"

JaloItem::JaloItem(int j_id, int icon_id, int eid, int scale_x, int scale_y)
    : ShadingIconItem(nullptr, icon_id, "JaloItem::setCurrentPixmap unknow status:")
    , j_id(j_id)
{
    for (int s = 0; s < 3; ++s)
        addPicture(s, Helper::iconKey(IconBlind, eid, s, scale_x, scale_y));
    setTappable(true);
}
