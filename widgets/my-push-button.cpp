#include "widgets/my-push-button.h"

MyPushButton::MyPushButton(QWidget *parent)
    : QPushButton(parent)
{
}

void MyPushButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    fitIcon();
}

void MyPushButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    fitIcon();
}

// A square icon 10 px smaller than the button's shorter side.
void MyPushButton::fitIcon()
{
    const int side = qMax(0, qMin(width(), height()) - 10);
    setIconSize(QSize(side, side));
}
