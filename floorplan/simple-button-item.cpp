/*
 * Reports a click when a press is released without a drag; the pressed flag carries that decision
 * from handler to handler.
 */
#include "floorplan/simple-button-item.h"

#include "floorplan/tap-slop.h"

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
    // A drag clears the flag for the rest of the press, even if the finger returns.
    if (!pressed || movedPastTap(pressPos, event->screenPos()))
        pressed = false;
}

void SimpleButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    if (pressed) {
        // Cleared before the signal, so slots run with the button idle.
        pressed = false;
        emit clicked(id);
    }
}
