#include "lighting/dv-scene.h"

#include <QGraphicsSceneMouseEvent>

namespace {

// A smaller sideways move is a shaky tap, not a drag.
const int dragThreshold = 4;

} // namespace

DvScene::DvScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

void DvScene::setSendXCord(bool sendCord)
{
    sendXCord = sendCord;
}

void DvScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mousePressEvent(event);
    if (sendXCord) {
        pressed = true;
        dragging = false;
        lastScreenPos = event->screenPos();
    }
    // Accepted in every case so that the moves of this press reach the scene.
    event->accept();
}

void DvScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseMoveEvent(event);
    if (!sendXCord || !pressed)
        return;
    const int dx = event->screenPos().x() - lastScreenPos.x();
    if (!dragging && qAbs(dx) <= dragThreshold)
        return;
    dragging = true;
    lastScreenPos = event->screenPos();
    emit xCord(dx);
}

void DvScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    pressed = false;
    dragging = false;
}
