#include "floorplan/room-polygon-item.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPen>
#include <QTimer>

RoomPolygonItem::RoomPolygonItem(QPolygonF polygon, int id, QGraphicsItem *parent)
    : QGraphicsPolygonItem(polygon, parent)
    , ra_id(id)
    , longClickTimer(new QTimer(this))
{
    setPen(Qt::NoPen);
    longClickTimer->setSingleShot(true);
    longClickTimer->setInterval(500);
    connect(longClickTimer, &QTimer::timeout, this, &RoomPolygonItem::longClickTimeout);
}

void RoomPolygonItem::setControlEnabled(bool enabled)
{
    qDebug() << "RoomPolygonItem::setControlEnabled controlEnabled:" << enabled;
    controlEnabled = enabled;
}

void RoomPolygonItem::longClickTimeout()
{
    qDebug() << "RoomPolygonItem::longClickTimeout longClick";
    emit longClick(ra_id, pressScenePos);
}

void RoomPolygonItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    qDebug() << "RoomPolygonItem::mousePressEvent";
    QGraphicsPolygonItem::mousePressEvent(event);
    if (!controlEnabled) {
        event->ignore();
        return;
    }
    pressed = true;
    pressPos = event->screenPos();
    pressScenePos = event->scenePos().toPoint();
    event->accept();
    longClickTimer->start();
}

void RoomPolygonItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPolygonItem::mouseMoveEvent(event);
    const QPoint d = event->screenPos() - pressPos;
    if (!pressed || qAbs(d.x()) > 20 || qAbs(d.y()) > 20) {
        pressed = false;
        longClickTimer->stop();
    }
}

void RoomPolygonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPolygonItem::mouseReleaseEvent(event);
    qDebug() << "RoomPolygonItem::mouseReleaseEvent ra_id:" << ra_id << " scenePos:" << event->scenePos();
    if (pressed && longClickTimer->isActive()) {
        pressed = false;
        qDebug() << "RoomPolygonItem::mouseReleaseEvent clicked";
        emit clicked(ra_id, event->scenePos().toPoint());
        longClickTimer->stop();
    }
}
