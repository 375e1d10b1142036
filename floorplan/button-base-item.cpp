/*
 * Paints a black rounded rectangle and reports mouse presses and releases as signals. The setters
 * store the new shape and ask for a repaint, so paint works from the current rectangle and radii.
 */
#include "floorplan/button-base-item.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

ButtonBaseItem::ButtonBaseItem(QRectF rect, bool withOutline)
    : QGraphicsRectItem(rect)
    , outline(withOutline)
{
}

void ButtonBaseItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // This paint uses neither the pen nor the brush stored in QGraphicsRectItem; setting those on
    // the item would not change its look.
    painter->setBrush(QBrush(Qt::black));
    if (outline)
        painter->setPen(QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    else
        painter->setPen(Qt::NoPen);
    painter->setBackground(QBrush(Qt::black));
    painter->setBackgroundMode(Qt::OpaqueMode);
    // AbsoluteSize makes a radius of 20 mean 20 units, not a percentage of the button's size.
    painter->drawRoundedRect(rect(), radiusx, radiusy, Qt::AbsoluteSize);
}

QRectF ButtonBaseItem::geometry()
{
    return rect();
}

void ButtonBaseItem::setGeometry(QRectF r)
{
    setRect(r);
    update();
}

void ButtonBaseItem::setRadius(int rx, int ry)
{
    radiusx = rx;
    radiusy = ry;
    update();
}

void ButtonBaseItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mousePressEvent(event);
    qDebug() << "ButtonBaseItem::mousePressEvent mouse press";
    // The base handler ignores a press on an item that is neither movable nor selectable.
    // Accepting afterwards makes this item the mouse grabber; without it no release would arrive.
    event->accept();
    emit press();
}

void ButtonBaseItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseMoveEvent(event);
}

void ButtonBaseItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    qDebug() << "ButtonBaseItem::mouseReleaseEvent";
    emit release();
    QGraphicsRectItem::mouseReleaseEvent(event);
}
