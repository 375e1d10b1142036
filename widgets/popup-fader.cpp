/*
 * Two animations drive the same window's opacity, so a running one is stopped before the other
 * starts; both are kept for reuse.
 */
#include "widgets/popup-fader.h"

#include <QPropertyAnimation>
#include <QWidget>

PopupFader::PopupFader(QWidget *window, QObject *parent)
    : QObject(parent)
    , window(window)
    , fadeIn(new QPropertyAnimation(window, "windowOpacity", this))
    , fadeOut(new QPropertyAnimation(window, "windowOpacity", this))
{
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeOut->setStartValue(1.0);
    fadeOut->setEndValue(0.0);
    setDurations(300, 200);
    connect(fadeOut, &QPropertyAnimation::finished, this, &PopupFader::fadedOut);
}

void PopupFader::setDurations(int fadeInMs, int fadeOutMs)
{
    fadeIn->setDuration(fadeInMs);
    fadeOut->setDuration(fadeOutMs);
}

void PopupFader::showFaded()
{
    if (!window)
        return;
    window->show();
    // stop() does not emit finished(), so a fade-out cut short here sends no fadedOut().
    fadeOut->stop();
    fadeIn->start(QAbstractAnimation::KeepWhenStopped);
}

// A fade-out that interrupts the fade-in continues from the opacity reached.
void PopupFader::hideFaded()
{
    // The pointer turns null once the window is destroyed; a repeated call lets the running
    // fade-out go on instead of restarting it.
    if (!window || fadeOut->state() == QAbstractAnimation::Running)
        return;
    if (fadeIn->state() == QAbstractAnimation::Running) {
        fadeIn->stop();
        fadeOut->setStartValue(window->windowOpacity());
    }
    fadeOut->start(QAbstractAnimation::KeepWhenStopped);
}
