/*
 * Follows a press on a polygon until a drag ends it. Subclasses finish the tap themselves: they
 * override the two hooks and use tapPending() and endTap() at the release.
 */
#include "floorplan/tap-polygon-item.h"

#include "floorplan/tap-slop.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPen>

TapPolygonItem::TapPolygonItem(QPolygonF polygon, QGraphicsItem *parent)
    : QGraphicsPolygonItem(polygon, parent)
{
    setPen(Qt::NoPen);
}

void TapPolygonItem::setControlEnabled(bool enabled)
{
    qDebug() << metaObject()->className() << "setControlEnabled controlEnabled:" << enabled;
    controlEnabled = enabled;
}

void TapPolygonItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    qDebug() << metaObject()->className() << "mousePressEvent";
    QGraphicsPolygonItem::mousePressEvent(event);
    if (!controlEnabled) {
        // An ignored press goes on to the items below.
        event->ignore();
        return;
    }
    pressed = true;
    pressPos = event->screenPos();
    // The base handler may have ignored the event; accepting it afterwards keeps the moves coming
    // here.
    event->accept();
    tapStarted(event);
}

void TapPolygonItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPolygonItem::mouseMoveEvent(event);
    // This branch runs again on each later move, so tapCancelled() must bear repeated calls.
    if (!pressed || movedPastTap(pressPos, event->screenPos())) {
        pressed = false;
        tapCancelled();
    }
}

void TapPolygonItem::tapStarted(QGraphicsSceneMouseEvent *)
{
}

void TapPolygonItem::tapCancelled()
{
}
