#include "app/start-up.h"

#include "core/singleton.h"
#include "core/translation.h"

#include <QDebug>
#include <QFile>
#include <QScreen>
#include <QWindow>
#include <QSettings>
#include <QWidget>

void StartUp::readLanguage(QSettings *settings)
{
    Singleton *s = Singleton::getInstance();
    s->language = settings->value(QStringLiteral("language")).toString();
    s->locale = QLocale(s->language);
    qDebug() << "system locale:" << QLocale::system().name();
}

bool StartUp::installTranslation(QSettings *settings)
{
    if (settings->value(QStringLiteral("initialized")).toInt() == 0
        && settings->value(QStringLiteral("demoMode")).toInt() == 0)
        return false;
    return Translation::install(Singleton::getInstance()->language);
}

void StartUp::readStyleSheet()
{
    QFile file(QStringLiteral(":/qss/default.qss"));
    if (file.open(QIODevice::ReadOnly))
        Singleton::getInstance()->styleSheet = QString::fromLatin1(file.readAll());
}

namespace {

// The window starts at the size it is about to be shown at: started at the
// form's own size, the whole window would be laid out twice before its first
// frame, once for that size and again for the maximised one.
void takeScreenSize(QWidget *window, bool fullScreen)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    if (fullScreen) {
        window->resize(screen->geometry().size());
        return;
    }
    // A maximised window's frame comes off the screen's room, where the
    // window system tells it before the window is shown.
    window->winId();
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    window->resize(screen->availableGeometry().marginsRemoved(frame).size());
}

} // namespace

void StartUp::showWindow(QWidget *window, QSettings *settings)
{
    if (settings->value(QStringLiteral("initialized")).toInt() == 0) {
        takeScreenSize(window, false);
        window->showMaximized();
        return;
    }
    Singleton *s = Singleton::getInstance();
    s->mainWinMode = settings->value(QStringLiteral("mainWinMode")).toInt();
    switch (s->mainWinMode) {
    case 0:
        takeScreenSize(window, false);
        window->showMaximized();
        break;
    case 1:
        window->setWindowFlags(Qt::FramelessWindowHint);
        takeScreenSize(window, false);
        window->showMaximized();
        break;
    case 2:
        takeScreenSize(window, true);
        window->showFullScreen();
        break;
    default:
        // An invisible program helps nobody: fall back to the normal window.
        qWarning() << "main unknown mainWinMode:" << s->mainWinMode;
        takeScreenSize(window, false);
        window->showMaximized();
        break;
    }
}
