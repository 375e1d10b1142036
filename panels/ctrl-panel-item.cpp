/*
 * Shows a wall panel's picture and turns mouse events into taps. A press arms the tap, a drag or a
 * switch-off disarms it, and the release reports only what is still armed.
 */
#include "panels/ctrl-panel-item.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "floorplan/tap-slop.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

CtrlPanelItem::CtrlPanelItem(int icon_id, int eid, int scale_x, int scale_y)
    : icon_id(icon_id)
    , eid(eid)
    , scale_x(scale_x)
    , scale_y(scale_y)
{
    setTransformationMode(Qt::SmoothTransformation);
    setPixmaps();
}

void CtrlPanelItem::setControlEnabled(bool enabled)
{
    controlEnabled = enabled;
    // A press begun before the controls went off (a lost link) is no tap.
    if (!enabled)
        pressed = false;
}

void CtrlPanelItem::setPixmaps()
{
    QPixmap pixmap;
    Helper::dictToPix(Helper::iconKey(IconPanel, eid, 0, scale_x, scale_y), &pixmap);
    setPixmap(pixmap);
}

void CtrlPanelItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mousePressEvent(event);
    if (!controlEnabled)
        return;
    // The base handler ignores a press on an item that is neither selectable nor movable;
    // unaccepted, the press would bring no move or release here.
    event->accept();
    pressed = true;
    pressPos = event->screenPos();
}

void CtrlPanelItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (pressed && movedPastTap(pressPos, event->screenPos()))
        pressed = false;
    QGraphicsPixmapItem::mouseMoveEvent(event);
}

void CtrlPanelItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (pressed) {
        // Disarmed before the signal, so a slot that runs inside the emit finds no press pending.
        pressed = false;
        emit clicked(icon_id);
    }
    QGraphicsPixmapItem::mouseReleaseEvent(event);
}
