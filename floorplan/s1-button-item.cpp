/*
 * Shows a normal or a pressed picture and reports a tap with the button's id. A press switches to
 * the pressed picture (status 2), a drag past the tap limit cancels the tap, and a release without
 * a cancel emits clicked(). The picture is chosen from status, so each handler sets status before
 * it calls setCurrentPixmap().
 */
#include "floorplan/s1-button-item.h"

#include "core/helper.h"
#include "floorplan/tap-slop.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>

S1ButtonItem::S1ButtonItem(QGraphicsItem *parent, int id, bool isUp)
    : QGraphicsPixmapItem(parent)
    , lb_id(id)
    , up(isUp)
{
    setTransformationMode(Qt::SmoothTransformation);
    setPixmaps();
}

int S1ButtonItem::type() const
{
    return Type;
}

void S1ButtonItem::setPixmaps()
{
    const QString dir = up ? QStringLiteral("up") : QStringLiteral("down");
    Helper::dictToPix(QStringLiteral("button-1-state-%1-0").arg(dir), &pixNormal);
    Helper::dictToPix(QStringLiteral("button-1-state-%1-1").arg(dir), &pixPressed);
    status = 0;
    setCurrentPixmap();
}

void S1ButtonItem::setStatus(int s)
{
    if (s != 0 && s != 2) {
        qWarning() << "S1ButtonItem::setCurrentPixmap unknown status:" << s;
        return;
    }
    status = s;
    setCurrentPixmap();
}

void S1ButtonItem::setCurrentPixmap()
{
    if (status == 0)
        setPixmap(pixNormal);
    else if (status == 2)
        setPixmap(pixPressed);
    else
        qWarning() << "S1ButtonItem::setCurrentPixmap unknown status:" << status;
}

void S1ButtonItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base handler is left out on purpose: by default it ignores the press, and the item would
    // then get no move or release.
    pressPos = event->scenePos().toPoint();
    cancelled = false;
    status = 2;
    setCurrentPixmap();
    emit press();
    emit currentStatus(2);
}

void S1ButtonItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The limit applies to each axis in scene coordinates: a drift of 20 is still a tap, 21 is
    // not.
    if (!cancelled && movedPastTap(pressPos, event->scenePos().toPoint())) {
        cancelled = true;
        status = 0;
        setCurrentPixmap();
        emit currentStatus(0);
    }
    QGraphicsPixmapItem::mouseMoveEvent(event);
}

void S1ButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // After a cancel the move handler has already reset and reported the status.
    if (!cancelled) {
        status = 0;
        setCurrentPixmap();
        emit currentStatus(0);
        emit clicked(lb_id);
    }
    emit release();
    QGraphicsPixmapItem::mouseReleaseEvent(event);
}
