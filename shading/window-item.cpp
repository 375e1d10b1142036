/*
 * Builds a tappable plan icon for one window by registering four pictures, one for each status
 * from 0 to 3.
 */
#include "shading/window-item.h"

#include "core/helper.h"
#include "core/icon-types.h"

WindowItem::WindowItem(int w_id, int icon_id, int eid, int scale_x, int scale_y)
    : ShadingIconItem(nullptr, icon_id, "WindowItem::setCurrentPixmap unknow status:")
    , w_id(w_id)
{
    for (int s = 0; s < 4; ++s)
        addPicture(s, Helper::iconKey(IconWindow, eid, s, scale_x, scale_y));
    setTappable(true);
}
