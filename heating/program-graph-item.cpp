/*
 * Provides the two movable items of a program graph: a line that slides only up and down and an
 * ellipse held inside a rectangle. Both correct a requested position in itemChange and report the
 * corrected value by signal with the index given to them. Limits and index have to be set before
 * the item is moved. Qt reports position changes only to items with the ItemSendsGeometryChanges
 * flag, which the constructors here do not set.
 */
#include "heating/program-graph-item.h"

#include "core/singleton.h"

#include <QBrush>
#include <QDebug>
#include <QPen>

GraphicsLineItem::GraphicsLineItem(qreal x1, qreal y1, qreal x2, qreal y2)
    : QGraphicsLineItem(x1, y1, x2, y2)
{
}

// The limits apply to the item's position, an offset from where the line was constructed, not to
// its y1 and y2.
void GraphicsLineItem::setIdxAndMinMaxY(int idx, double minY, double maxY)
{
    item_idx = idx;
    min_y = minY;
    max_y = maxY;
}

void GraphicsLineItem::setColor(QRgb rgb)
{
    // The width is read at this moment; a later change of progGraphLineWidth shows only after
    // another setColor.
    setPen(QPen(QBrush(QColor(rgb), Qt::SolidPattern), Singleton::getInstance()->progGraphLineWidth, Qt::SolidLine,
                Qt::FlatCap, Qt::BevelJoin));
}

void GraphicsLineItem::disablePositionCheck(bool a)
{
    checkOff = a;
}

QVariant GraphicsLineItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // With the check off, a move is neither limited nor reported, and selection changes send no
    // signal either.
    if (checkOff)
        return value;
    if (change == ItemSelectedChange) {
        if (value.toInt() == 1) {
            qDebug() << "setting x_const x:" << x();
            // Remembers the column at selection, because the position branch below forces x back
            // to it on every move.
            x_const = x();
            emit itemSelected(true, item_idx);
        } else {
            emit itemSelected(false, item_idx);
        }
        return QGraphicsLineItem::itemChange(change, value);
    }
    if (change == ItemPositionChange) {
        QPointF p = value.toPointF();
        p.setX(x_const);
        if (p.y() <= min_y)
            p.setY(min_y);
        else if (p.y() >= max_y)
            p.setY(max_y);
        // Sent before the item has moved, so a slot must use the argument; y() still returns the
        // old value. With limits -40 and 60, a request for 80 reports 60.
        emit newPosSignal(item_idx, p.y());
        return p;
    }
    return QGraphicsLineItem::itemChange(change, value);
}

GraphicsEllipseItem::GraphicsEllipseItem(qreal x, qreal y, qreal w, qreal h)
    : QGraphicsEllipseItem(x, y, w, h)
{
}

void GraphicsEllipseItem::setIdx(int idx)
{
    item_idx = idx;
}

void GraphicsEllipseItem::setMinMaxX(bool, double minX, double maxX)
{
    min_x = minX;
    max_x = maxX;
}

void GraphicsEllipseItem::setMinMaxY(double minY, double maxY)
{
    min_y = minY;
    max_y = maxY;
}

void GraphicsEllipseItem::setLR(int end)
{
    lr = end;
}

void GraphicsEllipseItem::setColor(QRgb rgb)
{
    setPen(QPen(QBrush(QColor(rgb), Qt::SolidPattern), 2, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
}

void GraphicsEllipseItem::disablePositionCheck(bool a)
{
    checkOff = a;
}

QVariant GraphicsEllipseItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (checkOff)
        return value;
    if (change == ItemSelectedChange) {
        emit itemSelected(value.toInt() == 1, lr, item_idx);
        return QGraphicsEllipseItem::itemChange(change, value);
    }
    if (change == ItemPositionChange) {
        QPointF p = value.toPointF();
        // qMax keeps the range valid when the limits cross: with min_x 100 and max_x 80 the upper
        // bound becomes 100, and x is held at 100.
        p.setY(qBound(min_y, p.y(), qMax(min_y, max_y)));
        p.setX(qBound(min_x, p.x(), qMax(min_x, max_x)));
        emit newPosSignal(item_idx, lr, p.x(), p.y());
        return p;
    }
    return QGraphicsEllipseItem::itemChange(change, value);
}
