/*
 * Shows a floor picture and sorts mouse input into single and double clicks with one single-shot
 * timer. The first press starts the timer and sets clickState to 1, a second sets it to 2, and a
 * release in that state before the timeout is the double click. The timeout returns clickState to
 * 0 and reports a lone click if sendFloorClick is set. With disableDoubleClick, a release without
 * a drag reports a click at once and the timer is not started.
 */
#include "floorplan/floor-item.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>
#include <QTimer>

namespace {
const int slowClickInterval = 1000;
const int fastClickInterval = 10;
const int moveLimit = 39;
}

FloorItem::FloorItem(const QPixmap &pixmap)
    : QGraphicsPixmapItem(pixmap)
    , secondClickTimer(new QTimer(this))
{
    secondClickTimer->setSingleShot(true);
    secondClickTimer->setInterval(slowClickInterval);
    connect(secondClickTimer, &QTimer::timeout, this, &FloorItem::secondClickTimeout);
}

void FloorItem::setPendingSize(const QSizeF &size)
{
    // Has to come before pendingSize changes: without a pixmap boundingRect depends on it, and the
    // scene must learn of the old rectangle first.
    prepareGeometryChange();
    pendingSize = size;
    setPixmap(QPixmap());
}

QRectF FloorItem::boundingRect() const
{
    return hasPicture() ? QGraphicsPixmapItem::boundingRect() : QRectF(offset(), pendingSize);
}

QPainterPath FloorItem::shape() const
{
    if (hasPicture())
        return QGraphicsPixmapItem::shape();
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void FloorItem::setSendFloorClick(bool send)
{
    qDebug() << "FloorItem::setSendFloorClick sendFloorClick:" << send;
    sendFloorClick = send;
    secondClickTimer->setInterval(send ? fastClickInterval : slowClickInterval);
}

void FloorItem::setDisableDoubleClick(bool disable)
{
    disableDoubleClick = disable;
}

void FloorItem::triggerFloorClicked()
{
    if (sendFloorClick)
        emit floorClicked();
}

void FloorItem::secondClickTimeout()
{
    // A second press still held at the timeout counts as neither click: clickState is 2 here and 0
    // by its release.
    if (sendFloorClick && clickState == 1 && !moved)
        emit floorClicked();
    clickState = 0;
}

void FloorItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mousePressEvent(event);
    event->accept();
    if (disableDoubleClick) {
        // Movement is measured from this press, not from an old one.
        moved = false;
        pressPos = event->screenPos();
        return;
    }
    // A drag during the first press still rules out a double click.
    if (clickState == 0)
        moved = false;
    if (clickState == 0) {
        secondClickTimer->start();
        clickState = 1;
        pressPos = event->screenPos();
    } else if (clickState == 1) {
        clickState = 2;
    }
}

void FloorItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseMoveEvent(event);
    const QPoint d = event->screenPos() - pressPos;
    // Each axis is tested alone: 39 pixels on both is still a click, 40 on either is a drag, even
    // if the pointer comes back.
    if (!moved && (qAbs(d.x()) > moveLimit || qAbs(d.y()) > moveLimit))
        moved = true;
}

void FloorItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    if (disableDoubleClick) {
        if (!moved)
            emit floorClicked();
        return;
    }
    if (clickState == 2 && secondClickTimer->isActive() && !moved) {
        secondClickTimer->stop();
        clickState = 0;
        qDebug() << "FloorItem::mousePressEvent floorBackClicked";
        emit floorDoubleClicked();
    }
}
