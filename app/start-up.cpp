#include "app/start-up.h"

#include "core/singleton.h"
#include "core/translation.h"

#include <QDebug>
#include <QFile>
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

void StartUp::showWindow(QWidget *window, QSettings *settings)
{
    if (settings->value(QStringLiteral("initialized")).toInt() == 0) {
        window->showMaximized();
        return;
    }
    Singleton *s = Singleton::getInstance();
    s->mainWinMode = settings->value(QStringLiteral("mainWinMode")).toInt();
    switch (s->mainWinMode) {
    case 0:
        window->showMaximized();
        break;
    case 1:
        window->setWindowFlags(Qt::FramelessWindowHint);
        window->showMaximized();
        break;
    case 2:
        window->showFullScreen();
        break;
    default:
        // An invisible program helps nobody: fall back to the normal window.
        qWarning() << "main unknown mainWinMode:" << s->mainWinMode;
        window->showMaximized();
        break;
    }
}
