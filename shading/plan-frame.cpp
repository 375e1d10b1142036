/*
 * Tells a tap from a drag by the finger's vertical travel.
 */
#include "shading/plan-frame.h"

#include <QMouseEvent>

PlanFrame::PlanFrame(QWidget *parent)
    : QFrame(parent)
{
}

void PlanFrame::setWId(int w_id)
{
    wId = w_id;
    // A press begun on the old plan must not click the new one.
    pressed = false;
}

void PlanFrame::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressed = true;
    dragging = false;
    lastPos = event->pos();
    QFrame::mousePressEvent(event);
}

void PlanFrame::mouseMoveEvent(QMouseEvent *event)
{
    QFrame::mouseMoveEvent(event);
    // Up to 20 pixels still count as a tap. At 21 the drag starts from the current point, so its
    // first moveY is 0.
    if (!dragging && !(pressed && qAbs(lastPos.y() - event->pos().y()) <= 20)) {
        pressed = false;
        dragging = true;
        lastPos = event->pos();
    }
    if (dragging) {
        emit moveY(lastPos.y() - event->pos().y());
        lastPos = event->pos();
    }
}

void PlanFrame::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (pressed)
        emit clicked(wId);
    pressed = false;
}
