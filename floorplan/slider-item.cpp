/*
 * Holds a knob on a horizontal track and reports where it is. Position changes pass through
 * itemChange(), which corrects them and notes that the knob moved; the release then reports either
 * a click or the final position.
 */
#include "floorplan/slider-item.h"

#include <QGraphicsSceneMouseEvent>

SliderItem::SliderItem(QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
{
}

int SliderItem::type() const
{
    return Type;
}

void SliderItem::setMinMaxX(int minX, int maxX)
{
    min_x = minX;
    max_x = maxX;
}

void SliderItem::setConstY(int y)
{
    const_y = y;
}

void SliderItem::setId(int icon_id)
{
    id = icon_id;
}

void SliderItem::setChannel(int ch)
{
    channel = ch;
}

void SliderItem::setSendSmooth(bool smooth)
{
    sendSmooth = smooth;
}

void SliderItem::reportPosition(QPoint point)
{
    if (channel >= 0)
        emit positionChanged(id, point, channel);
    else
        emit positionChanged(id, point);
}

QVariant SliderItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt sends this change only while the item has the ItemSendsGeometryChanges flag.
    if (change != ItemPositionChange)
        return QGraphicsPixmapItem::itemChange(change, value);
    QPointF p = value.toPointF();
    moved = true;
    if (p.y() != const_y)
        p.setY(const_y);
    // With limits 10 and 100, a request for 120 becomes 100 and is not reported here; 50 is
    // reported if sendSmooth is on. The proposed point is passed on because pos() still holds the
    // old one.
    if (qRound(p.x()) != qRound(x())) {
        if (p.x() < min_x)
            p.setX(min_x);
        else if (p.x() > max_x)
            p.setX(max_x);
        else if (sendSmooth)
            reportPosition(p.toPoint());
    }
    return p;
}

void SliderItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    moved = false;
}

void SliderItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    if (!moved)
        emit clicked(id);
    else
        reportPosition(pos().toPoint());
}
