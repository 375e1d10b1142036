#include "floorplan/floor-polygon-item.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPen>

FloorPolygonItem::FloorPolygonItem(QPolygonF polygon, int realId, int floorId, QGraphicsItem *parent)
    : QGraphicsPolygonItem(polygon, parent)
    , real_id(realId)
    , f_id(floorId)
{
    setPen(Qt::NoPen);
}

void FloorPolygonItem::setControlEnabled(bool enabled)
{
    qDebug() << "FloorPolygonItem::setControlEnabled controlEnabled:" << enabled;
    controlEnabled = enabled;
}

void FloorPolygonItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    qDebug() << "FloorPolygonItem::mousePressEvent";
    QGraphicsPolygonItem::mousePressEvent(event);
    if (!controlEnabled) {
        event->ignore();
        return;
    }
    pressed = true;
    pressPos = event->screenPos();
    event->accept();
}

void FloorPolygonItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPolygonItem::mouseMoveEvent(event);
    const QPoint d = event->screenPos() - pressPos;
    if (!pressed || qAbs(d.x()) > 20 || qAbs(d.y()) > 20)
        pressed = false;
}

void FloorPolygonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPolygonItem::mouseReleaseEvent(event);
    qDebug() << "FloorPolygonItem::mouseReleaseEvent f_id:" << f_id << " scenePos:" << event->scenePos();
    if (pressed) {
        pressed = false;
        qDebug() << "FloorPolygonItem::mouseReleaseEvent clicked";
        emit clicked(real_id, f_id);
    }
}
