/*
 * Tells short taps from holds on a button split into an upper and a lower half. A press picks the
 * half and starts a 500 ms timer; if the timer fires first, pressTimeout() turns the press into a
 * hold. The release then emits either the click signal or the end of the hold for that half.
 */
#include "floorplan/s2-button-item.h"

#include "core/helper.h"
#include "floorplan/tap-slop.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QTimer>

S2ButtonItem::S2ButtonItem(QGraphicsItem *parent, int id)
    : QGraphicsPixmapItem(parent)
    , lb_id(id)
    , timer(new QTimer(this))
{
    setTransformationMode(Qt::SmoothTransformation);
    // One press may give only one hold signal, so the timer must not repeat.
    timer->setSingleShot(true);
    timer->setInterval(500);
    connect(timer, &QTimer::timeout, this, &S2ButtonItem::pressTimeout);
    setPixmaps();
}

int S2ButtonItem::type() const
{
    return Type;
}

void S2ButtonItem::setPixmaps()
{
    for (int s = 0; s < 5; ++s)
        Helper::dictToPix(QStringLiteral("button-2-state-%1").arg(s), &pixmaps[s]);
    setCurrentPixmap();
}

void S2ButtonItem::setStatus(int s)
{
    status = s;
    setCurrentPixmap();
}

void S2ButtonItem::setCurrentPixmap()
{
    // The check also guards the index into the five pictures; outside 0 to 4 the old picture
    // stays.
    if (status < 0 || status > 4) {
        qWarning() << "S2ButtonItem::setCurrentPixmap unknown status:" << status;
        return;
    }
    setPixmap(pixmaps[status]);
}

void S2ButtonItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    pressPos = event->scenePos().toPoint();
    cancelled = false;
    longPress = false;
    timer->start();
    // Mapping into item coordinates keeps the halves right when the button is moved, scaled or
    // rotated. With a height of 100, y 49 is the upper half and y 50 the lower.
    const int y = int(mapFromScene(event->scenePos()).y());
    upperPressed = y < boundingRect().height() / 2;
    lowerPressed = !upperPressed;
    status = upperPressed ? 1 : 3;
    emit press();
    emit currentStatus(status);
    setCurrentPixmap();
}

void S2ButtonItem::pressTimeout()
{
    if (cancelled)
        return;
    longPress = true;
    if (upperPressed) {
        status = 2;
        emit pressedUp(lb_id);
    } else {
        emit pressedDown(lb_id);
        status = 4;
    }
    emit currentStatus(status);
    setCurrentPixmap();
}

void S2ButtonItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Once a hold has begun a drag no longer cancels it, so its pressed signal is still followed
    // by the matching released signal.
    if (!cancelled && !longPress && movedPastTap(pressPos, event->scenePos().toPoint())) {
        cancelled = true;
        status = 0;
        timer->stop();
        emit currentStatus(0);
        setCurrentPixmap();
    }
    QGraphicsPixmapItem::mouseMoveEvent(event);
}

void S2ButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!cancelled) {
        if (longPress) {
            if (upperPressed)
                emit releasedUp(lb_id);
            else
                emit releasedDown(lb_id);
        } else if (upperPressed) {
            emit clickedUp(lb_id);
        } else {
            emit clickedDown(lb_id);
        }
    }
    // Without this a short tap would turn into a hold after the finger has left.
    timer->stop();
    status = 0;
    upperPressed = lowerPressed = false;
    emit currentStatus(0);
    emit release();
    setCurrentPixmap();
    QGraphicsPixmapItem::mouseReleaseEvent(event);
}
