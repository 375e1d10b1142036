/*
 * Loads one picture for each state up front and shows the one that matches the status.
 */
#include "floorplan/state-icon-item.h"

#include "core/helper.h"

StateIconItem::StateIconItem(QGraphicsItem *parent, IconTypes type, int count, int e, int sx, int sy)
    : QGraphicsPixmapItem(parent)
    , eid(e)
    , scale_x(sx)
    , scale_y(sy)
    , iconType(type)
    , states(count)
{
    setTransformationMode(Qt::SmoothTransformation);
    loadPixmaps();
}

void StateIconItem::loadPixmaps()
{
    for (int s = 0; s < states; ++s) {
        QPixmap pix;
        Helper::dictToPix(Helper::iconKey(iconType, eid, s, scale_x, scale_y), &pix);
        pixmaps.insert(s, pix);
    }
}

void StateIconItem::setStatus(int s)
{
    status = s;
    // A status without a loaded picture gives a null pixmap, so the icon shows nothing.
    setPixmap(pixmaps.value(s));
}
