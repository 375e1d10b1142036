/*
 * Shows a colour as a filled rectangle whose outline thickens from 2 to 6 while pressed. A release
 * reports the colour's id unless the pointer moved past the tap limit; press and release signals
 * frame the gesture either way.
 */
#include "floorplan/color-button.h"

#include "floorplan/tap-slop.h"

#include <QBrush>
#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPen>

ColorButton::ColorButton(QGraphicsItem *parent, int id, QList<int> rgb, int width, int height)
    : QGraphicsRectItem(0, 0, width, height * 2 / 3, parent)
    , color_id(id)
    , rgbVal(rgb)
    , size(width, height)
{
    // Missing channels become 0, since the brush below reads three values: {255} is shown as pure
    // red.
    while (rgbVal.count() < 3)
        rgbVal.append(0);
    setOutlineWidth(2);
    setBrush(QBrush(QColor(qBound(0, rgbVal.at(0), 255), qBound(0, rgbVal.at(1), 255), qBound(0, rgbVal.at(2), 255))));
}

void ColorButton::setOutlineWidth(int width)
{
    setPen(QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

void ColorButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mousePressEvent(event);
    pressPos = event->scenePos().toPoint();
    event->accept();
    moved = false;
    setOutlineWidth(6);
    emit press();
}

void ColorButton::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseMoveEvent(event);
    // Once set, moved holds until the next press, so coming back does not restore the click.
    if (!moved && movedPastTap(pressPos, event->scenePos().toPoint())) {
        moved = true;
        setOutlineWidth(2);
    }
}

void ColorButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    qDebug() << "ColorButton::mouseReleaseEvent";
    QGraphicsRectItem::mouseReleaseEvent(event);
    if (!moved)
        emit clicked(color_id);
    setOutlineWidth(2);
    emit release();
}
