#include "widgets/my-pin-frame.h"

#include <QDebug>
#include <QMouseEvent>

MyPinFrame::MyPinFrame(QWidget *parent)
    : QFrame(parent)
{
}

void MyPinFrame::setFrameId(int id)
{
    frame_id = id;
}

// Accepting the press makes the release come here even off the frame.
void MyPinFrame::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void MyPinFrame::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    qDebug() << "MyPinFrame::mouseReleaseEvent frame_id:" << frame_id;
    emit clicked(frame_id);
}
