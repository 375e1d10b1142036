/*
 * Turns mouse input on a scene into pan steps or a click, measured in screen pixels. Items get
 * each event first through the base handlers.
 */
#include "floorplan/vgraphics-scene.h"

#include "floorplan/tap-slop.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>

VGraphicsScene::VGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

void VGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mousePressEvent(event);
    event->accept();
    pressed = true;
    lastPos = event->screenPos();
}

void VGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseMoveEvent(event);
    if (!pressed)
        return;
    const QPoint pos = event->screenPos();
    if (moved || movedPastTap(lastPos, pos)) {
        // Old minus new position: from x 100 to 125 gives -25, then on to 130 gives -5. After the
        // first step the tap limit no longer applies.
        emit sceneMoved(lastPos.x() - pos.x(), lastPos.y() - pos.y());
        lastPos = pos;
        moved = true;
    }
}

void VGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    qDebug() << "VGraphicsScene::mouseReleaseEvent moved:" << moved;
    if (!moved)
        emit sceneClicked();
    pressed = false;
    moved = false;
}
