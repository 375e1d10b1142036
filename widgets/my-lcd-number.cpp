#include "widgets/my-lcd-number.h"

#include <QDebug>
#include <QMouseEvent>

MyLcdNumber::MyLcdNumber(QWidget *parent)
    : QLCDNumber(parent)
{
}

void MyLcdNumber::setLcdId(int id)
{
    lcd_id = id;
}

// Accepting the press makes the release come here even off the display.
void MyLcdNumber::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void MyLcdNumber::mouseReleaseEvent(QMouseEvent *event)
{
    QLCDNumber::mouseReleaseEvent(event);
    qDebug() << "MyLcdNumber::mouseReleaseEvent lcd_id:" << lcd_id;
    emit clicked(lcd_id);
}
