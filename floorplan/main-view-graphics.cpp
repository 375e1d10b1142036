/*
 * Sorts mouse drags on the scene into scroll steps, a menu opening, or a pan that may end as a
 * floor swipe. A press records the start point and the swipes allowed at that moment, moves emit
 * steps measured from lastPos, and the release compares the whole distance with the threshold. The
 * setters pick the use beforehand through flags that the handlers read on each event.
 */
#include "floorplan/main-view-graphics.h"

#include "core/singleton.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>

MGraphicsScene::MGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

void MGraphicsScene::setSendBckButtonYCord(bool send)
{
    sendBckButtonYCord = send;
}

void MGraphicsScene::startSendBckButtonYCord()
{
    sendBckButtonYCord = true;
}

void MGraphicsScene::stopSendBckButtonYCord()
{
    sendBckButtonYCord = false;
}

void MGraphicsScene::setSendBckButtonXCord(bool send)
{
    sendBckButtonXCord = send;
}

void MGraphicsScene::startSendBckButtonXCord()
{
    sendBckButtonXCord = true;
}

void MGraphicsScene::stopSendBckButtonXCord()
{
    sendBckButtonXCord = false;
}

void MGraphicsScene::setMenuWidth(int width)
{
    menuWidth = width;
}

void MGraphicsScene::setFloorSwipeDisabled(bool disabled)
{
    qDebug() << "MGraphicsScene::setFloorSwipeDisabled floorSwipeDisabled:" << disabled;
    floorSwipeDisabled = disabled;
}

void MGraphicsScene::setFloorSwipeFlag(MGraphicsScene::AllowedSwipeTypes type)
{
    qDebug() << "MGraphicsScene::setFloorSwipeFlag flag:" << int(type);
    swipeFlags = type;
    // Also withdraws what the current press was allowed, so losing the swipe in mid-drag counts at
    // once; gaining one waits for the next press.
    if (type == NoSwipe)
        rightSwipeAllowed = leftSwipeAllowed = false;
}

void MGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mousePressEvent(event);
    // Copied at the press, so a pan that only reaches the floor's edge during this drag does not
    // change floors on its release.
    rightSwipeAllowed = !floorSwipeDisabled && swipeFlags.testFlag(RightSwipe);
    leftSwipeAllowed = !floorSwipeDisabled && swipeFlags.testFlag(LeftSwipe);
    event->accept();
    pressed = true;
    lastPos = pressPos = event->screenPos();
    if (Singleton::getInstance()->cdType != 1 && event->screenPos().x() < menuWidth)
        menuDrag = true;
}

void MGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseMoveEvent(event);
    const QPoint pos = event->screenPos();
    if (sendBckButtonYCord && pressed) {
        emit bckButtonYCord(pos.y() - lastPos.y());
        lastPos = pos;
    } else if (sendBckButtonXCord && pressed) {
        emit bckButtonXCord(pos.x() - lastPos.x());
        lastPos = pos;
    } else if (menuDrag) {
        if (pos.x() - pressPos.x() > 20) {
            // With pressed cleared, the rest of this drag no longer pans and its release changes
            // no floor.
            pressed = false;
            menuDrag = false;
            emit openMenu();
        }
    } else if (pressed && !floorSwipeDisabled) {
        // The sign is the reverse of the scroll steps above: a drag 10 pixels to the right is sent
        // as x = -10.
        emit sceneMoved(lastPos.x() - pos.x(), lastPos.y() - pos.y());
        lastPos = pos;
    }
}

void MGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    qDebug() << "MGraphicsView::mouseReleaseEvent sendBckButtonYCord:" << sendBckButtonYCord
             << " sendBckButtonXCord:" << sendBckButtonXCord;
    if (sendBckButtonYCord || sendBckButtonXCord) {
        pressed = false;
        return;
    }
    if (pressed && !floorSwipeDisabled) {
        // Measured from the press, since the pan steps have moved lastPos along. With the
        // threshold at 100, dx = 100 is no swipe yet and 101 is one.
        const int dx = event->screenPos().x() - pressPos.x();
        if (qAbs(dx) > swipeThreshold) {
            if (dx > 0 && rightSwipeAllowed)
                emit swipeChangeFloor(0);
            else if (dx < 0 && leftSwipeAllowed)
                emit swipeChangeFloor(1);
        }
    }
    pressed = false;
    menuDrag = false;
}

void MGraphicsScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    QGraphicsScene::wheelEvent(event);
    qDebug() << "MGraphicsScene::wheelEvent delta:" << event->delta();
    emit changeFloorItemScale(event->delta() > 0 ? 1 : -1);
}
