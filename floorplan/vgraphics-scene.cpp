#include "floorplan/vgraphics-scene.h"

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
    const QPoint d = pos - lastPos;
    if (moved || qAbs(d.x()) > 20 || qAbs(d.y()) > 20) {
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
