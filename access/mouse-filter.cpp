#include "access/mouse-filter.h"

#include <QEvent>

void MouseFilter::setTrackMouse(bool trackMouse)
{
    this->trackMouse = trackMouse;
}

// On the path of every event of the program: the flag first, then the type.
bool MouseFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (trackMouse) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::Wheel:
            emit mouseMoved();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
