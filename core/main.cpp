/*
 * Starts the program: it reads the settings, fills the singleton with language, locale and style
 * sheet, shows the main window and runs the event loop. The translator is installed before the
 * window is built, so that texts translated during its construction already come out in the chosen
 * language.
 */
#include "core/message-handler.h"
#include "core/settings-file.h"
#include "core/singleton.h"
#include "core/tarvo-multi.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // Installed before QApplication, so that what Qt logs while it starts goes through the handler
    // too.
    qInstallMessageHandler(messageHandler);
    QApplication app(argc, argv);

    Singleton *s = Singleton::getInstance();
    QSettings *settings = SettingsFile::openForReading(&app);

    s->language = settings->value(QStringLiteral("language")).toString();
    s->locale = QLocale(s->language);
    qDebug() << "system locale:" << QLocale::system().name();

    // The application keeps only a pointer to the translator, so it has to live here until exec()
    // returns.
    QTranslator translator;
    // A missing key reads as 0, so with neither flag set no translation is loaded.
    if (settings->value(QStringLiteral("initialized")).toInt() != 0
        || settings->value(QStringLiteral("demoMode")).toInt() != 0) {
        if (translator.load(QStringLiteral("velmorapanel_") + s->language, QStringLiteral(":/translations/"))) {
            qDebug().noquote() << "Language: " + s->language + " translation loaded";
            app.installTranslator(&translator);
        } else {
            qWarning().noquote() << "Language: " + s->language + " translation load FAILED";
        }
    }

    QFile styleFile(QStringLiteral(":/qss/default.qss"));
    if (styleFile.open(QIODevice::ReadOnly))
        s->styleSheet = QString::fromLatin1(styleFile.readAll());

    MainWindow window;
    window.setWindowTitle(QApplication::translate("QApplication", "Velmora Panel"));
    window.setStyleSheet(s->styleSheet);

    if (settings->value(QStringLiteral("initialized")).toInt() != 0) {
        s->mainWinMode = settings->value(QStringLiteral("mainWinMode")).toInt();
        switch (s->mainWinMode) {
        case 0:
            window.showMaximized();
            break;
        case 1:
            // Set before the window is shown, because changing the flags of a visible window hides
            // it.
            window.setWindowFlags(Qt::FramelessWindowHint);
            window.showMaximized();
            break;
        case 2:
            window.showFullScreen();
            break;
        default:
            // An invisible program helps nobody: fall back to the normal window.
            qWarning() << "main unknown mainWinMode:" << s->mainWinMode;
            window.showMaximized();
            break;
        }
    } else {
        window.showMaximized();
    }

    return app.exec();
}
