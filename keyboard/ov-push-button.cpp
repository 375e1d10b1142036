/*
 * Turns mouse presses into key reports: the press starts a timer, and either the release or the
 * timer emits clicked with the text shown. The Press state decides which of them reports, so a tap
 * enters its text once and a held key repeats without an extra entry at the end. The two layer
 * flags choose the legend, which is both what the button shows and what it types.
 */
#include "keyboard/ov-push-button.h"

#include "keyboard/key-text.h"

#include <QApplication>
#include <QStyleOptionButton>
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

QString OvPushButton::legend(bool capsLayer, bool altLayer) const
{
    if (altLayer && capsLayer)
        return KeyText::getAltCapsText(key);
    if (altLayer)
        return KeyText::getAltText(key);
    if (capsLayer)
        return KeyText::getCapsText(key);
    return KeyText::getNormalText(key);
}

void OvPushButton::setCurrText()
{
    const QString current = legend(caps, alt);
    setText(current);
    // A key without a legend in this layer cannot be pressed.
    setEnabled(!current.isEmpty());
    // The tables may have been refilled in another language.
    updateGeometry();
}

QSize OvPushButton::sizeHint() const
{
    const QSize legends = minimumSizeHint();
    // A minimum of 30 pixels gives a width of 48, while one of 60 stays 60.
    return legends.expandedTo(QSize(fingerWidth, legends.height()));
}

QSize OvPushButton::minimumSizeHint() const
{
    // Polishing first lets a style sheet's font take part in the measuring.
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    QSize widest;
    for (const bool capsLayer : {false, true}) {
        for (const bool altLayer : {false, true}) {
            option.text = legend(capsLayer, altLayer);
            const QSize contents = fontMetrics().size(Qt::TextShowMnemonic, option.text);
            widest = widest.expandedTo(style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this));
        }
    }
    return widest.expandedTo(QApplication::globalStrut());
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
    // A hold of 1000 ms reports at about 500, 700 and 900 ms: the first timeout shortens the
    // interval.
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
    // After a repeat or a cancel the release reports nothing.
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
