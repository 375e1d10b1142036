#pragma once

#include "core/frame-codec.h"

#include <QAbstractSocket>
#include <QDateTime>
#include <QDomDocument>
#include <QDomNode>
#include <QObject>

class QSslSocket;
class QTimer;

// State of the controller link as the main window sees it.
enum connStates {
    connHostLookup = 0,
    connConnecting = 1,
    connConnected = 2,   // TCP up, TLS handshake under way
    connUnconnected = 3,
    connNoConnection = 4, // never emitted; the receiver has a text for it
    connEncrypted = 5    // handshake done, the link carries messages
};

// The one TLS link to the controller: connection states, reconnection every
// 10 s, the frame writer and reader, and the dispatch of every incoming
// document to the signal of its module.
class NetManager : public QObject
{
    Q_OBJECT

public:
    // A text for the user kept as its source and argument, so that it can be
    // said again in another language.
    struct LinkText
    {
        const char *source = nullptr; // null: no text
        QString argument;             // null: the source takes none
        QString text() const;
    };

    NetManager(QObject *parent, int port);

    // Defaults 10 s and 30 s; tests shorten them.
    void setReconnectInterval(int ms);
    void setHandshakeTimeout(int ms);
    bool reconnectScheduled() const;
    quint32 blockSize() const { return reader.blockSize(); }
    qint64 bufferedFrameBytes() const { return reader.bufferedBytes(); }
    qint64 socketReadBufferSize() const;

public slots:
    void connectToQh(QString destination);
    void connectToDemo(QString destination);
    void reconnect();
    void disconnectFromQh();
    void setPort(int port);
    void setAutoReconnect(bool autoReconnect);
    // The error and the failure shown, if any, again in the installed language.
    void retranslate();
    // Forgets the error and the failure shown: a later language change says
    // neither again.
    void clearError();
    void socketStateChanged(QAbstractSocket::SocketState state);
    void socketError(QAbstractSocket::SocketError error);
    void connectionEncrypted();

    void sendToServer(QDomDocument req);
    void sendData(QDomDocument xmlReq);
    void readData();
    void sendReply(bool status);
    void parseData(QString text);

signals:
    // As each request is written to the controller.
    void requestSent();
    void dayShift(int dayOfWeek);
    void settingsMenuConfig(QDomNode node);
    void settingsRoomsConfig(QDomNode node);
    void settingsAppConfig(QDomNode node);
    void settingsFloorsConfig(QDomNode node);
    void settingsTempConfig(QDomNode node);
    void settingsCoolConfig(QDomNode node);
    void settingsLightConfig(QDomNode node);
    void settingsRadiatorsConfig(QDomNode node);
    void settingsMotionConfig(QDomNode node);
    void settingsWindowConfig(QDomNode node);
    void settingsFileConfig(QDomNode node);
    void settingsWateringConfig(QDomNode node);
    void settingsJaloConfig(QDomNode node);
    void settingsControlPanelConfig(QDomNode node);
    void settingsCronConfig(QDomNode node);
    void settingsLogicConfig(QDomNode node);
    void settingsServerConfig(QDomNode node);
    void settingsPilotConfig(QDomNode node);
    void settingsHumidityConfig(QDomNode node);
    void settingsWindSensorConfig(QDomNode node);
    void settingsRainSensorConfig(QDomNode node);
    void settingsLightSensorConfig(QDomNode node);
    void settingsStateMachineConfig(QDomNode node);
    void settingsDemoConfig(QDomNode node);
    void settingsUsersConfig(QDomNode node);
    void settingsAuthConfig(QDomNode node);
    void settingsDovantaConfig(QDomNode node);
    void settingsDeviceConfig(QDomNode node);
    void settingsUpdateConfig(QDomNode node);
    void settingsCounterConfig(QDomNode node);
    void settingsComplete(int type);
    void connStateChanged(connStates state);
    void connStateError(QString text);
    void queueFlushedOnQHHost();
    void serverVersion(int server_version);
    void updateLightInfo(QDomNode node);
    void updateMotionInfo(QDomNode node);
    void updateWindowInfo(QDomNode node);
    void updateTempInfo(QDomNode node);
    void updatePhoneInfo(QDomNode node);
    void updateWateringInfo(QDomNode node);
    void updateJaloInfo(QDomNode node);
    void updateCronInfo(QDomNode node);
    void updateLogicInfo(QDomNode node);
    void updatePanelInfo(QDomNode node);
    void updateServerInfo(QDomNode node);
    void updatePilotInfo(QDomNode node);
    void updateHumidityInfo(QDomNode node);
    void updateWindSensorInfo(QDomNode node);
    void updateRainSensorInfo(QDomNode node);
    void updateLightSensorInfo(QDomNode node);
    void updateStateMachineInfo(QDomNode node);
    void updateCounterInfo(QDomNode node);
    void updateDevInfo(QDomNode node);
    void updateDovantaInfo(QDomNode node);
    void updateUsersInfo(QDomNode node);
    void updateUpdateServerInfo(QDomNode node);
    void updateTimeTick(QDateTime time);
    void setDateTime(QDateTime time);
    void newInstallReq(QDomNode node);
    void sslFailed();
    // An attempt that failed before the link carried anything: what did not
    // load and what went wrong, one line each, fit to show to the user.
    void linkFailed(QString reason);

private:
    QSslSocket *link();
    void installDemoTls();
    // folder: the destination's folder, which the files must not leave;
    // empty for the built-in demo material.
    void useTls(const QString &folder, const QString &caFile, const QString &keyFile, const QString &certFile);
    void startConnection(QAbstractSocket::NetworkLayerProtocol protocol);
    void handshakeTimedOut();
    void reportFailure(const LinkText &reason);
    QString failureText() const;
    void abortStalledHandshake();
    void writeFrame(const QString &text);
    void parseSettings(const QDomElement &root);
    void parseUpdate(const QDomElement &root);
    void parseInstall(const QDomElement &root);

    QSslSocket *socket = nullptr; // made by link() with the first connection
    FrameCodec reader; // holds blockSize, the framing state of the receiver
    QTimer *reconnectTimer;
    QTimer *handshakeTimer;
    QString destination;
    int port;
    bool keepConnected = true;
    bool autoReconnect = true;
    bool tlsReady = false;          // the socket holds a CA list to verify the peer with
    bool disconnectRequested = false; // no frame of this link is dispatched any more
    bool reading = false;
    quint64 linkEpoch = 0;          // bumped by every new connection and every abort
    QList<LinkText> tlsProblems;    // the TLS files that did not load, for the failure reports
    bool linkUsed = false;          // something arrived on this connection
    bool failureReported = false;   // this attempt's failure is already reported
    LinkText failureReason;         // what went wrong with it, after the TLS problems
    LinkText shownError;            // the error text last sent, until it is cleared
};
