/*
 * Shows the picture that belongs to the current status and turns a press and release without much
 * movement into clicked. Subclasses fill the picture table with addPicture before setStatus can
 * show anything, and may follow the finger through pressChanged.
 */
#include "shading/shading-icon-item.h"

#include "core/helper.h"
#include "floorplan/tap-slop.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>

ShadingIconItem::ShadingIconItem(QGraphicsItem *parent, int id, const char *unknownStateWarning)
    : QGraphicsPixmapItem(parent)
    , icon_id(id)
    , warning(unknownStateWarning)
{
    setTransformationMode(Qt::SmoothTransformation);
    setAcceptedMouseButtons(Qt::NoButton);
}

void ShadingIconItem::addPicture(int state, const QString &key)
{
    QPixmap pix;
    if (!key.isEmpty())
        Helper::dictToPix(key, &pix);
    pictures.insert(state, pix);
}

void ShadingIconItem::setTappable(bool on)
{
    tappable = on;
    setAcceptedMouseButtons(on ? Qt::LeftButton : Qt::NoButton);
}

void ShadingIconItem::setStatus(int s)
{
    status = s;
    setCurrentPixmap();
}

void ShadingIconItem::setCurrentPixmap()
{
    const auto it = pictures.constFind(status);
    // An unknown status is kept, but the previous picture stays on screen.
    if (it == pictures.constEnd()) {
        qWarning() << warning << status;
        return;
    }
    setPixmap(*it);
}

void ShadingIconItem::setControlEnabled(bool enabled)
{
    controlEnabled = enabled;
}

void ShadingIconItem::pressChanged(bool) {}

void ShadingIconItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mousePressEvent(event);
    if (!tappable || !controlEnabled) {
        // An ignored press is offered to the item beneath.
        event->ignore();
        return;
    }
    event->accept();
    pressed = true;
    pressPos = event->screenPos();
    pressChanged(true);
}

void ShadingIconItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (pressed && movedPastTap(pressPos, event->screenPos())) {
        // Final for this press: moving back does not make it a tap again.
        pressed = false;
        pressChanged(false);
    }
    QGraphicsPixmapItem::mouseMoveEvent(event);
}

void ShadingIconItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Cleared before clicked is emitted, so slots see the press as finished.
    const bool tap = pressed;
    pressed = false;
    if (tap)
        emit clicked(icon_id);
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    // Comes a second time if the finger had moved away before, so overrides must bear a repeated
    // false.
    pressChanged(false);
}
