/*
 * Extends the tap polygon so that a release which completes a tap emits clicked with the ids given
 * at construction.
 */
#include "floorplan/floor-polygon-item.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>

FloorPolygonItem::FloorPolygonItem(QPolygonF polygon, int realId, int floorId, QGraphicsItem *parent)
    : TapPolygonItem(polygon, parent)
    , real_id(realId)
    , f_id(floorId)
{
}

void FloorPolygonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    TapPolygonItem::mouseReleaseEvent(event);
    qDebug() << "FloorPolygonItem::mouseReleaseEvent f_id:" << f_id << " scenePos:" << event->scenePos();
    // Asked only after the base handler has run, so that handler must leave the tap pending for
    // clicked to be sent.
    if (tapPending()) {
        endTap();
        qDebug() << "FloorPolygonItem::mouseReleaseEvent clicked";
        emit clicked(real_id, f_id);
    }
}
