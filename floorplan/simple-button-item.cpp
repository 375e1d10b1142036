#include "floorplan/simple-button-item.h"

#include <QGraphicsSceneMouseEvent>

SimpleButtonItem::SimpleButtonItem(QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
{
    setTransformationMode(Qt::SmoothTransformation);
}

void SimpleButtonItem::setId(int newId)
{
    id = newId;
}

void SimpleButtonItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    pressPos = event->screenPos();
    pressed = true;
}

void SimpleButtonItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseMoveEvent(event);
    const QPoint d = event->screenPos() - pressPos;
    if (!pressed || qAbs(d.x()) > 20 || qAbs(d.y()) > 20)
        pressed = false;
}

void SimpleButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    if (pressed) {
        pressed = false;
        emit clicked(id);
    }
}
