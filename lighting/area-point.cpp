/*
 * Draws a round handle and clamps its moves to bounds computed from the scene size. The editor
 * sets the scene size first and then, if needed, a separate left bound; itemChange corrects a
 * proposed position against them and reports the result. A negative channel_id selects the signals
 * without a channel, for moves and presses alike.
 */
#include "lighting/area-point.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

AreaPoint::AreaPoint(QGraphicsItem *parent, int point_id, int channel_id)
    : QGraphicsItem(parent)
    , point_id(point_id)
    , channel_id(channel_id)
    , color(QStringLiteral("#a19ee1"))
    , baseColor(QStringLiteral("#a19ee1"))
{
}

QRectF AreaPoint::boundingRect() const
{
    return QRectF(0, 0, size.width(), size.height());
}

void AreaPoint::setSceneMaxXY(int scene_x, int scene_y)
{
    sceneX = scene_x;
    sceneY = scene_y;
    calcMaxXY();
}

void AreaPoint::setSceneMinX(int min_x)
{
    minX = min_x - size.width() / 2;
}

void AreaPoint::setClicked(bool clicked)
{
    color = clicked ? QColor(Qt::red) : baseColor;
    update();
}

void AreaPoint::calcMaxXY()
{
    // The bounds hold for the top-left corner and are shifted by half the size, so that the centre
    // can reach the scene's edges: a scene 700 wide gives minX -25 and maxX 675, and the centre
    // runs from 0 to 700.
    minX = -size.width() / 2;
    minY = -size.height() / 2;
    maxX = sceneX - size.width() / 2;
    maxY = sceneY - size.height() / 2;
}

void AreaPoint::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(boundingRect());
    painter->setPen(QPen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(color);
    painter->drawEllipse(QPoint(size.width() / 2, size.height() / 2), size.width() / 10, size.height() / 10);
    painter->restore();
}

QVariant AreaPoint::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change != ItemPositionChange)
        return QGraphicsItem::itemChange(change, value);
    QPoint p = value.toPointF().toPoint();
    if (p.y() < minY)
        p.setY(minY);
    if (p.x() < minX)
        p.setX(minX);
    if (p.y() > maxY)
        p.setY(maxY);
    if (p.x() > maxX)
        p.setX(maxX);
    // The new position is not applied yet, so pos() still gives the old one; listeners must use p.
    if (channel_id < 0)
        emit itemPosition(point_id, p);
    else
        emit itemPosition(channel_id, point_id, p);
    return QPointF(p);
}

void AreaPoint::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mousePressEvent(event);
    // The base handler may ignore the press; accepting it afterwards lets the release arrive here
    // too.
    event->accept();
    pressed = true;
    setClicked(true);
    emit pointPressed(true);
    if (channel_id < 0)
        emit clicked(point_id);
    else
        emit clicked(channel_id, point_id);
    qDebug() << "AreaPoint::mousePressEvent point_id:" << point_id;
}

void AreaPoint::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseReleaseEvent(event);
    if (pressed) {
        emit pointPressed(false);
        pressed = false;
    }
}
