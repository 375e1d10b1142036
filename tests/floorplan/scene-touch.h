#pragma once

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

// Touches delivered straight to a scene or an item: the screen position is
// what the touch code measures, the scene position what hit-testing uses.
namespace SceneTouch {

// Sends to the scene (its handlers, then the items under the point).
inline bool scene(QGraphicsScene *s, QEvent::Type type, QPoint pos)
{
    QGraphicsSceneMouseEvent ev(type);
    ev.setButton(Qt::LeftButton);
    ev.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    ev.setScenePos(pos);
    ev.setScreenPos(pos);
    ev.setLastScenePos(pos);
    ev.setLastScreenPos(pos);
    ev.setButtonDownScenePos(Qt::LeftButton, pos);
    ev.setButtonDownScreenPos(Qt::LeftButton, pos);
    ev.setAccepted(false);
    QCoreApplication::sendEvent(s, &ev);
    return ev.isAccepted();
}

inline bool press(QGraphicsScene *s, QPoint pos) { return scene(s, QEvent::GraphicsSceneMousePress, pos); }
inline void move(QGraphicsScene *s, QPoint pos) { scene(s, QEvent::GraphicsSceneMouseMove, pos); }
inline void release(QGraphicsScene *s, QPoint pos) { scene(s, QEvent::GraphicsSceneMouseRelease, pos); }

// Sends to one item only; returns whether the item accepted the event.
inline bool item(QGraphicsItem *it, QEvent::Type type, QPoint screenPos, QPointF scenePos = QPointF())
{
    QGraphicsSceneMouseEvent ev(type);
    ev.setButton(Qt::LeftButton);
    ev.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    const QPointF sp = scenePos.isNull() ? QPointF(screenPos) : scenePos;
    ev.setScenePos(sp);
    ev.setPos(it->mapFromScene(sp));
    ev.setScreenPos(screenPos);
    ev.setLastScreenPos(screenPos);
    ev.setButtonDownScreenPos(Qt::LeftButton, screenPos);
    ev.setButtonDownScenePos(Qt::LeftButton, sp);
    ev.setButtonDownPos(Qt::LeftButton, it->mapFromScene(sp));
    ev.setAccepted(false);
    if (it->scene())
        it->scene()->sendEvent(it, &ev);
    else
        return false;
    return ev.isAccepted();
}

inline bool pressItem(QGraphicsItem *it, QPoint p, QPointF sp = QPointF())
{
    return item(it, QEvent::GraphicsSceneMousePress, p, sp);
}
inline void moveItem(QGraphicsItem *it, QPoint p, QPointF sp = QPointF())
{
    item(it, QEvent::GraphicsSceneMouseMove, p, sp);
}
inline void releaseItem(QGraphicsItem *it, QPoint p, QPointF sp = QPointF())
{
    item(it, QEvent::GraphicsSceneMouseRelease, p, sp);
}

} // namespace SceneTouch
