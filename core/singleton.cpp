/*
 * Holds the program's shared settings in one object, built at the first getInstance() call. The
 * constructor fills in colour tables, folders under the working directory and an update address,
 * which stand until other code assigns new values. It reads the application object and the screen
 * while being built, so the first call has to come after the QGuiApplication exists for those
 * values to be taken from them. The destination records in destMap belong to it and are deleted
 * with it.
 */
#include "core/singleton.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

Singleton *Singleton::getInstance()
{
    // A function-local static is constructed exactly once and destroyed at exit.
    static Singleton instance;
    return &instance;
}

QString Singleton::builtInKeyPass()
{
    return QStringLiteral("q7wx3kRTZ#5Hbn2PLmvoeS%!");
}

Singleton::Singleton()
{
    languages.insert(QStringLiteral("en"), QStringLiteral("English"));
    languages.insert(QStringLiteral("pl"), QStringLiteral("Polski"));

    for (int i = 0; i < 36; ++i) {
        // Runs 21, 42 and so on to 255 over each twelve steps; multiplying first keeps the integer
        // division from giving 0. The first twelve steps mix in one neighbour colour, the next
        // twelve the other, and the last fade to white at step 35.
        const int v = 255 * (i % 12 + 1) / 12;
        switch (i / 12) {
        case 0:
            rgbColors[0][i] = QColor(255, v, 0);
            rgbColors[1][i] = QColor(v, 255, 0);
            rgbColors[2][i] = QColor(0, v, 255);
            break;
        case 1:
            rgbColors[0][i] = QColor(255, 0, v);
            rgbColors[1][i] = QColor(0, 255, v);
            rgbColors[2][i] = QColor(v, 0, 255);
            break;
        default:
            rgbColors[0][i] = QColor(255, v, v);
            rgbColors[1][i] = QColor(v, 255, v);
            rgbColors[2][i] = QColor(v, v, 255);
            break;
        }
    }

    const QString sep = QDir::separator();
    currentPath = QDir::currentPath();
    generatedDir = currentPath + sep + QStringLiteral("generatedFiles") + sep;
    demoPixmapsDir = currentPath + sep + QStringLiteral("demoPixmaps") + sep;
    configDir = currentPath + sep + QStringLiteral("config") + sep;
    sslDir = currentPath + sep + QStringLiteral("ssl") + sep;
    // The maintenance tool is installed next to the program.
    const QString programDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : currentPath;
#ifdef Q_OS_WIN
    maintenanceToolPath = programDir + sep + QStringLiteral("maintenancetool.exe");
#else
    maintenanceToolPath = programDir + sep + QStringLiteral("maintenancetool");
#endif

    sslKeyPass = builtInKeyPass();
    configFileName = QStringLiteral("tarvo-panel.conf");
    fontName = QStringLiteral("Helvetica");
    fontNameDroid = QStringLiteral("DroidSans");

    demoCertPath = QStringLiteral(":/demo/cert.crt");
    demoKeyPath = QStringLiteral(":/demo/key.pem");
    demoCaCertPath = QStringLiteral(":/demo/cacert.pem");

    // A ratio of 1.5 is cut to 1, and without a screen the default 1 stays.
    if (qGuiApp && QGuiApplication::primaryScreen())
        pixelRatio = qMax(1, static_cast<int>(QGuiApplication::primaryScreen()->devicePixelRatio()));

    serverVersions.insert(20, {20, 21});
    serverVersions.insert(21, {20, 21});

    setUpdateHost(defaultUpdateHost());
}

Singleton::~Singleton()
{
    clearDestinations();
}

QString Singleton::defaultUpdateHost()
{
    // The controller simulator serves the manifest on this port of the same machine.
    return QStringLiteral("127.0.0.1:4480");
}

void Singleton::setUpdateHost(const QString &host)
{
    updateManifestUrl = QStringLiteral("http://%1/downloads/update_manifest/velmora_panel_app_win_update.xml").arg(host);
}

bool Singleton::isServerVersionAccepted(int version) const
{
    // An unlisted cdVersion gives an empty list, so every controller version is turned down.
    return serverVersions.value(cdVersion).contains(version);
}

void Singleton::clearDestinations()
{
    // qDeleteAll() leaves the pointers in the map, hence the clear; pointers taken from destMap
    // before are dead afterwards.
    qDeleteAll(destMap);
    destMap.clear();
}
