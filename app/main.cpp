#include "app/start-up.h"
#include "app/tarvo-multi.h"
#include "core/message-handler.h"
#include "core/settings-file.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char *argv[])
{
    qInstallMessageHandler(messageHandler);
    QApplication app(argc, argv);

    // Start-up only reads; the main window creates the file on the first run.
    QSettings *settings = SettingsFile::openForReading(&app);
    StartUp::readLanguage(settings);

    StartUp::installTranslation(settings);

    StartUp::readStyleSheet();

    MainWindow window;
    window.setWindowTitle(QApplication::translate("QApplication", "Velmora Panel"));
    // The window already has the style sheet through the application's, which
    // it set; setting it on the window too would polish every widget again.
    StartUp::showWindow(&window, settings);

    return app.exec();
}
