#include "keyboard/ov-push-button.h"

#include "keyboard/key-text.h"

#include <QTimer>

OvPushButton::OvPushButton(QWidget *parent, KeyTypes key)
    : QPushButton(parent)
    , key(key)
    , timer(new QTimer(this))
{
    setCurrText();
    timer->setInterval(repeatDelay);
    connect(timer, &QTimer::timeout, this, &OvPushButton::timerTimeout);
}

void OvPushButton::setCapsMode(bool capsMode)
{
    caps = capsMode;
    setCurrText();
}

void OvPushButton::setAltMode(bool altMode)
{
    alt = altMode;
    setCurrText();
}

void OvPushButton::setCurrText()
{
    QString current;
    if (alt && caps)
        current = KeyText::getAltCapsText(key);
    else if (alt)
        current = KeyText::getAltText(key);
    else if (caps)
        current = KeyText::getCapsText(key);
    else
        current = KeyText::getNormalText(key);
    setText(current);
    setEnabled(!current.isEmpty());
}

void OvPushButton::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    press = Press::Held;
    timer->setInterval(repeatDelay);
    timer->start();
}

void OvPushButton::timerTimeout()
{
    if (press != Press::Held && press != Press::Repeating)
        return;
    if (press == Press::Held) {
        press = Press::Repeating;
        timer->setInterval(repeatInterval);
    }
    emit clicked(typedText(), key);
}

void OvPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    timer->stop();
    const bool tap = press == Press::Held;
    press = Press::Idle;
    if (tap)
        emit clicked(typedText(), key);
}

void OvPushButton::cancelRepeat()
{
    timer->stop();
    if (press != Press::Idle)
        press = Press::Cancelled;
    setDown(false);
}

// A button shows "&&" as one ampersand; the key enters what it shows.
QString OvPushButton::typedText() const
{
    QString typed = text();
    typed.replace(QLatin1String("&&"), QLatin1String("&"));
    return typed;
}
