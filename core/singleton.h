#pragma once

#include <QColor>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>

class Style;

// One configured controller address. Every destination of the settings file
// gives two records: its address in the home network and its address from
// the internet.
struct DestinationDataStruct
{
    int key = 0;        // key in Singleton::destMap, 1, 2, 3, ...
    int number = 0;     // destination number N of the destination%1... settings keys
    int cd_id = 0;      // this client's id at that controller
    int dest_local = 0; // 1 internal address, 0 external address
    int port = 0;
    QString name;
    QString address;
};

// The program-wide settings and constants. Members are plain public data:
// writers assign them, readers see the value at their next read.
class Singleton
{
public:
    enum ClientDeviceTypes { cdTypePanelPc = 1, cdTypePhone = 2, cdTypeTablet = 3 };

    static Singleton *getInstance();

    // True when this client speaks with a controller of the given version.
    bool isServerVersionAccepted(int version) const;

    int progGraphLineWidth = 10;
    int progGraphMargin = 16;
    QMap<QString, QString> languages;
    QMap<int, QMap<int, QColor>> rgbColors; // channel 0..2 -> step 0..35 -> colour
    int cdId = 0;
    int cdType = cdTypePanelPc;
    QString appDir;
    QString generatedDir;
    QString currentPath;
    QString destGeneratedDir;
    QString demoPixmapsDir;
    QString configDir;
    QString sslDir;
    QString destSslDir;
    QString sslKey;
    QString sslCert;
    QString sslCACert;
    QString sslKeyPass; // read only through Helper::getP
    Style *style = nullptr;
    QLocale locale;
    int destinationIdx = 0;
    int destinationPort = 0;
    int destLocal = 0;
    int destNo = 0;
    QString configFileName;
    QString fontName;
    QString fontNameDroid;
    QString language;
    int mainWinMode = 0;
    QString styleSheet;
    int viewWidth = 0;
    int viewHeight = 0;
    bool showVKeyboard = false;
    int demoMode = 0;
    QString demoServerIp;
    int demoServerPort = 0;
    QString demoCertPath;
    QString demoKeyPath;
    QString demoCaCertPath;
    int pixelRatio = 1;
    int mainPageIdx = 0;
    int stovePageIdx = 1;
    int configPageIdx = 4;
    int authPageIdx = 8;
    int progEditPageIdx = 3;
    int wateringPlanPageIdx = 2;
    int demoPageIdx = 5;
    int firstPageIdx = 7;
    int installPageIdx = 6;
    bool initialized = false;
    int authMode = 0;
    int pinAuthMode = 0;
    int lockScreen = 0;
    int lockScreenTime = 0;
    int installCompleted = 0;
    int restartRequired = 0; // a pairing completed: the program must start again
    int pinchValue = 0;
    QString userName;
    int minPassLength = 8;
    QList<int> userRights;
    QMap<int, DestinationDataStruct *> destMap; // owns its records
    // Zoom percent of the floor shown on the main plan, 0 without floors.
    // Written by FloorMgr alone (FloorMgr::shownScale is the same value).
    int floorScale = 0;
    QMap<int, QString> emailList;
    int cdVersion = 20;
    QMap<int, QList<int>> serverVersions;
    int serverVersion = 0;
    QString serverVersionText;
    QString updateManifestUrl;
    QString maintenanceToolPath;

    // The update host (host:port) when the settings file names none, and the
    // manifest's address on a host.
    static QString defaultUpdateHost();
    void setUpdateHost(const QString &host);

    // The key pass phrase used when the settings file does not name one.
    static QString builtInKeyPass();

    // Deletes every destination record and empties the map.
    void clearDestinations();

    Singleton(const Singleton &) = delete;
    Singleton &operator=(const Singleton &) = delete;

private:
    Singleton();
    ~Singleton();
};
