/*
 * Runs a small state machine on status. A press moves it to PixPressed, the timer to PixHeld, and
 * the release reports a click or the end of a hold by the status it finds. Each change is followed
 * by setCurrentPixmap, which shows the matching picture and announces the status.
 */
#include "floorplan/buttons-pixmap-item.h"

#include "core/helper.h"
#include "floorplan/tap-slop.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QTimer>

ButtonsPixmapItem::ButtonsPixmapItem(QGraphicsItem *parent, int button_eid, int id, int shortOn, int longOn, int side)
    : QGraphicsPixmapItem(parent)
    , item_id(id)
    , leftOrRight(side)
    , shortActive(shortOn)
    , longActive(longOn)
    , timer(new QTimer(this))
{
    setTransformationMode(Qt::SmoothTransformation);
    timer->setSingleShot(true);
    timer->setInterval(500);
    connect(timer, &QTimer::timeout, this, &ButtonsPixmapItem::timerTimeout);
    // The mouse handlers return early for PixInactive, so input does not bring such a button out
    // of it.
    status = (!shortActive && !longActive) ? PixInactive : PixNormal;
    const QString sideName = side < 0 ? QStringLiteral("left") : QStringLiteral("right");
    // For button_eid 7, state 2 and side -1 the name is "button-7-state-2-left".
    for (int s = 0; s < 4; ++s)
        Helper::dictToPix(QStringLiteral("button-%1-state-%2-%3").arg(button_eid).arg(s).arg(sideName), &pixmaps[s]);
    // A state whose picture the installation lacks keeps the normal one: the
    // button never vanishes under the finger that holds it.
    for (QPixmap &pixmap : pixmaps) {
        if (pixmap.isNull())
            pixmap = pixmaps[PixNormal];
    }
    // The signal this emits reaches nobody, as connections can only be made once the constructor
    // is done.
    setCurrentPixmap();
}

void ButtonsPixmapItem::setCurrentPixmap()
{
    // Guards the index into the four pictures.
    if (status < 0 || status > 3) {
        qWarning() << "ButtonsPixmapItem::setCurrentPixmap unknown status:" << status;
        return;
    }
    setPixmap(pixmaps[status]);
    emit pixmapStatusChanged(PixmapStatus(status), leftOrRight);
}

void ButtonsPixmapItem::timerTimeout()
{
    status = PixHeld;
    setCurrentPixmap();
    emit longPressed(item_id);
}

void ButtonsPixmapItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mousePressEvent(event);
    // Sent before the status check, so a press on an inactive button is reported too.
    emit layerPressed();
    if (status == PixInactive) {
        // An ignored press is offered to the items underneath.
        event->ignore();
        return;
    }
    event->accept();
    pressPos = event->screenPos();
    if (shortActive) {
        status = PixPressed;
        setCurrentPixmap();
    }
    if (longActive)
        timer->start();
}

void ButtonsPixmapItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (status == PixInactive)
        return;
    // A hold that has started something keeps going until the release,
    // which must then be reported.
    if (status == PixHeld)
        return;
    // A dropped press stays dropped: with the status back at PixNormal and the timer stopped, the
    // release reports neither a click nor a hold.
    if (status == PixNormal || movedPastTap(pressPos, event->screenPos())) {
        status = PixNormal;
        timer->stop();
        setCurrentPixmap();
    }
}

void ButtonsPixmapItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    emit layerReleased();
    if (status == PixInactive)
        return;
    // With both flags set, letting go after 200 ms gives shortClicked; after 700 ms, longPressed
    // came at 500 and longReleased follows now. Without longActive the timer never started, and
    // 700 ms is still a click.
    if (status == PixPressed)
        emit shortClicked(item_id);
    else if (status == PixHeld)
        emit longReleased(item_id);
    // Otherwise a quick tap would turn into a hold after the finger has gone.
    timer->stop();
    status = PixNormal;
    setCurrentPixmap();
}
