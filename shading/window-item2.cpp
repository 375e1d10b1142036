/*
 * Builds the child item drawn over a window's icon, with one picture for each work value.
 */
#include "shading/window-item2.h"

#include "core/helper.h"
#include "core/icon-types.h"

#include <QDebug>

WindowItem2::WindowItem2(QGraphicsItem *parent, int w_id, int icon_id, int eid, int scale_x, int scale_y)
    : ShadingIconItem(parent, icon_id, "WindowItem2::setCurrentPixmap unknown work:")
    , w_id(w_id)
{
    addPicture(0, QString());
    // The picture numbers go on from the statuses 0 to 3 of WindowItem, so work 1 uses number 4.
    addPicture(1, Helper::iconKey(IconWindow, eid, 4, scale_x, scale_y));
    addPicture(2, Helper::iconKey(IconWindow, eid, 5, scale_x, scale_y));
    qDebug() << "WindowItem2::setPixmaps icon_id:" << icon_id << " work1 bounding rect:" << picture(1).rect();
    qDebug() << "WindowItem2::setPixmaps icon_id:" << icon_id << " work2 bounding rect:" << picture(2).rect();
}
