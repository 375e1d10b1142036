/*
 * Paints a bar in layers and turns a press and release without movement into one of three clicked
 * signals. The channel id given at construction and the optional colour decide which one is sent,
 * so a receiver must connect to the overload that fits the bar.
 */
#include "lighting/dv-bar-item.h"

#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QPainter>

DvBarItem::DvBarItem(QGraphicsItem *parent, QRectF rect, int radius, int channel_id)
    : QGraphicsRectItem(rect, parent)
    , background(QStringLiteral(":/images/alpha.png"))
    , radius(radius)
    , channel_id(channel_id)
{
}

void DvBarItem::setGradient(QLinearGradient *gradient)
{
    this->gradient = gradient;
    update();
}

void DvBarItem::setColor(QColor color)
{
    this->color = color;
    hasColor = true;
    update();
}

void DvBarItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mousePressEvent(event);
    pressed = true;
    // The base handler ignores the press of an item that is neither movable nor selectable;
    // without accept the scene would not send this item the move and the release.
    event->accept();
}

void DvBarItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseMoveEvent(event);
    pressed = false;
}

void DvBarItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseReleaseEvent(event);
    if (!pressed)
        return;
    pressed = false;
    const int x = int(event->pos().x());
    const int y = int(event->pos().y());
    // The colour wins over the channel id. Without a colour, a release at (12.7, 5.2) sends (12,
    // 5) for channel_id -1 and (2, 12, 5) for channel_id 2.
    if (hasColor)
        emit clicked(channel_id, color);
    else if (channel_id < 0)
        emit clicked(x, y);
    else
        emit clicked(channel_id, x, y);
}

void DvBarItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setPen(pen);
    painter->setBrush(QBrush(background));
    painter->drawRoundedRect(rect(), radius, radius);
    if (gradient) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(*gradient));
        painter->drawRoundedRect(rect(), radius, radius);
    }
    if (hasColor) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawRoundedRect(rect(), radius, radius);
    }
    painter->restore();
}
