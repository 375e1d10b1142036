/*
 * Shows an off or on picture by status and tells taps from drags. A press notes its position, a
 * move past the tap limit sets moved, and a release emits clicked only while moved is still false,
 * then release in either case.
 */
#include "floorplan/program-button.h"

#include "core/helper.h"
#include "floorplan/tap-slop.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>

ProgramButton::ProgramButton(QGraphicsItem *parent, int id)
    : QGraphicsPixmapItem(parent)
    , lb_id(id)
{
    setTransformationMode(Qt::SmoothTransformation);
    setPixmaps();
}

// Leaves the off picture showing whatever the status; setCurrentPixmap brings the two back in
// line.
void ProgramButton::setPixmaps()
{
    Helper::dictToPix(QStringLiteral("program_button_off"), &pixOff);
    Helper::dictToPix(QStringLiteral("program_button_on"), &pixOn);
    setPixmap(pixOff);
}

void ProgramButton::setStatus(int s)
{
    status = s;
    setCurrentPixmap();
}

void ProgramButton::setCurrentPixmap()
{
    if (status == 0)
        setPixmap(pixOff);
    else if (status == 1)
        setPixmap(pixOn);
    else
        qWarning() << "ProgramButton::setStatus unknown status:" << status;
}

void ProgramButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mousePressEvent(event);
    // The base handler ignores the press on an item that cannot be moved or selected; accepting it
    // afterwards brings the moves and the release here.
    event->accept();
    pressPos = event->scenePos().toPoint();
    moved = false;
    emit press();
}

void ProgramButton::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!moved && movedPastTap(pressPos, event->scenePos().toPoint()))
        moved = true;
    QGraphicsPixmapItem::mouseMoveEvent(event);
}

void ProgramButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    if (!moved)
        emit clicked(lb_id);
    emit release();
}
