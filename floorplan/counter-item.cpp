/*
 * Turns a press and release on the icon into a clicked signal that carries icon_id. The press sets
 * pressed and stores the screen position, a move past the tap limit clears it, and the release
 * reports only a press that is still set.
 */
#include "floorplan/counter-item.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "floorplan/tap-slop.h"

#include <QGraphicsSceneMouseEvent>

CounterItem::CounterItem(int ct_id, int icon_id, int eid, int scale_x, int scale_y, QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
    , ct_id(ct_id)
    , icon_id(icon_id)
    , eid(eid)
    , scale_x(scale_x)
    , scale_y(scale_y)
{
    setTransformationMode(Qt::SmoothTransformation);
    setPixmap();
}

void CounterItem::setPixmap()
{
    QPixmap pix;
    Helper::dictToPix(Helper::iconKey(IconCounter, eid, 0, scale_x, scale_y), &pix);
    QGraphicsPixmapItem::setPixmap(pix);
}

void CounterItem::setControlEnabled(bool enabled)
{
    controlEnabled = enabled;
    // Disabling between press and release cancels the tap as well, since the release looks only at
    // pressed.
    if (!enabled)
        pressed = false;
}

void CounterItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mousePressEvent(event);
    if (!controlEnabled)
        return;
    // The base handler ignores a press on an item that is neither movable nor selectable, and an
    // ignored press brings no move or release, so acceptance comes after it.
    event->accept();
    pressed = true;
    pressPos = event->screenPos();
}

void CounterItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (pressed && movedPastTap(pressPos, event->screenPos()))
        pressed = false;
    QGraphicsPixmapItem::mouseMoveEvent(event);
}

void CounterItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const bool tap = pressed;
    pressed = false;
    if (tap)
        emit clicked(icon_id);
    QGraphicsPixmapItem::mouseReleaseEvent(event);
}
