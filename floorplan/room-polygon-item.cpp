/*
 * Tells a tap on a room from a long press with a single 500 ms timer. tapStarted starts it and
 * tapCancelled stops it; a release while it runs is a click, and its running out is a long press.
 */
#include "floorplan/room-polygon-item.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QTimer>

RoomPolygonItem::RoomPolygonItem(QPolygonF polygon, int id, QGraphicsItem *parent)
    : TapPolygonItem(polygon, parent)
    , ra_id(id)
    , longClickTimer(new QTimer(this))
{
    longClickTimer->setSingleShot(true);
    longClickTimer->setInterval(500);
    connect(longClickTimer, &QTimer::timeout, this, &RoomPolygonItem::longClickTimeout);
}

void RoomPolygonItem::longClickTimeout()
{
    qDebug() << "RoomPolygonItem::longClickTimeout longClick";
    // Reports where the press began, whereas clicked reports where it was released.
    emit longClick(ra_id, pressScenePos);
}

void RoomPolygonItem::tapStarted(QGraphicsSceneMouseEvent *event)
{
    pressScenePos = event->scenePos().toPoint();
    longClickTimer->start();
}

void RoomPolygonItem::tapCancelled()
{
    longClickTimer->stop();
}

void RoomPolygonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    TapPolygonItem::mouseReleaseEvent(event);
    qDebug() << "RoomPolygonItem::mouseReleaseEvent ra_id:" << ra_id << " scenePos:" << event->scenePos();
    // After 300 ms the timer is still active and the release clicks; after 600 ms longClick has
    // gone out and the release adds nothing.
    if (tapPending() && longClickTimer->isActive()) {
        endTap();
        qDebug() << "RoomPolygonItem::mouseReleaseEvent clicked";
        emit clicked(ra_id, event->scenePos().toPoint());
        longClickTimer->stop();
    }
}
