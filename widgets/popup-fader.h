#pragma once

#include <QObject>
#include <QPointer>

class QPropertyAnimation;
class QWidget;

// Fades a popup window in and out by animating its window opacity; the
// animations exist from construction, so a popup can be shown before it is
// placed. fadedOut() is the popup's cue to close.
class PopupFader : public QObject
{
    Q_OBJECT

public:
    PopupFader(QWidget *window, QObject *parent);

    void setDurations(int fadeInMs, int fadeOutMs);
    QPropertyAnimation *fadeInAnimation() const { return fadeIn; }
    QPropertyAnimation *fadeOutAnimation() const { return fadeOut; }

    // Shows the window and fades it in.
    void showFaded();
    // Fades the window out; a running fade-in stops first.
    void hideFaded();

signals:
    void fadedOut();

private:
    QPointer<QWidget> window;
    QPropertyAnimation *fadeIn;
    QPropertyAnimation *fadeOut;
};
