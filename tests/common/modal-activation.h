#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// A modal window that is shown becomes the active window, as an X server
// with a window manager makes it (Qt's xcb platform asks for it); when it
// closes, no window is active until one is asked for. The offscreen platform
// of the tests never activates a popup, so that the window under it stays
// active: while this lives, the tests see the popups as a panel shows them.
class ModalActivation : public QObject
{
public:
    ModalActivation() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->isModal()) {
            // Once the window system shows it.
            QPointer<QWidget> shown(window);
            QTimer::singleShot(0, this, [shown] {
                if (shown && shown->isVisible())
                    shown->activateWindow();
            });
        }
        return false;
    }
};
