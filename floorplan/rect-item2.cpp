/*
 * Draws a filled rounded rectangle without an outline and turns mouse events into signals carrying
 * the item's id. A release emits clicked before released, and only if the pointer stayed near the
 * point of the press.
 */
#include "floorplan/rect-item2.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

RectItem2::RectItem2(QRectF r, qreal xr, qreal yr, QGraphicsItem *parent)
    : QGraphicsRectItem(r, parent)
    , rect(r)
    , xRadius(int(xr))
    , yRadius(int(yr))
{
}

void RectItem2::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setBrush(brush);
    painter->setPen(Qt::NoPen);
    painter->drawRoundedRect(rect, xRadius, yRadius);
    painter->restore();
}

QRectF RectItem2::boundingRect() const
{
    return rect;
}

void RectItem2::setItemId(int id)
{
    item_id = id;
}

void RectItem2::setBrush(QBrush b)
{
    brush = b;
    update();
}

void RectItem2::setRect(QRectF r)
{
    // Must come before rect changes, because the scene still needs the old boundingRect. The base
    // class gets the same rectangle for its own shape, which decides hits.
    prepareGeometryChange();
    rect = r;
    QGraphicsRectItem::setRect(r);
}

void RectItem2::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mousePressEvent(event);
    event->accept();
    pressPos = event->screenPos();
    isPressed = true;
    emit pressed(item_id);
}

void RectItem2::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseMoveEvent(event);
    const QPoint d = event->screenPos() - pressPos;
    // Each axis counts alone, in screen pixels: (40, 40) is still a click, 41 on one axis is not.
    // Coming back does not restore it.
    if (!isPressed || qAbs(d.x()) > 40 || qAbs(d.y()) > 40)
        isPressed = false;
}

void RectItem2::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseReleaseEvent(event);
    if (isPressed)
        emit clicked(item_id);
    emit released(item_id);
}
