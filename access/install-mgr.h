#pragma once

#include "core/frame-codec.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QObject>

class FileMgr;
class QSettings;
class QTcpSocket;

namespace Ui {
class MainWindow;
}

// Pairs this client with a controller over its plain pairing port: announces
// the client, receives its TLS key, certificate and CA, the installation's
// pictures and the destination record, writes them as a new destination and
// confirms. The new destination is used from the next start on.
class InstallMgr : public QObject
{
    Q_OBJECT

public:
    InstallMgr(QObject *parent, Ui::MainWindow *form, FileMgr *fileMgr, QSettings *settings);

    bool completed() const { return installCompleted; }

public slots:
    void beginInstall();
    void socketStateChanged(QAbstractSocket::SocketState state);
    void socketError(QAbstractSocket::SocketError error);
    void readData();
    void parseData(QString text);
    void sendData(QDomDocument xmlReq);
    void setMsg(QString msg);
    void startInitSession();
    void saveCertFiles(QDomElement e);
    void completeInstall(QDomElement e);
    void installError(QDomElement e);
    void sendCompleteConfirm();

signals:
    void sendToServer(QDomDocument xml);

private:
    // A certificate file as received, held until the pairing completes.
    struct CertFile
    {
        QString tag; // key, cert, ca or another the controller added
        QString name;
        QByteArray contents;
    };

    int nextDestinationNumber() const;
    bool certificatesLoad() const;
    bool writeCertFiles();
    void fail(const QString &why);

    Ui::MainWindow *form;
    FileMgr *fileMgr;
    QSettings *settings;
    QTcpSocket *socket;
    FrameCodec reader;
    QList<CertFile> certFiles;
    bool installCompleted = false;
    bool reading = false; // setMsg runs the event loop: one reader at a time
    bool installFailed = false; // the failure text stays, whatever the socket does next
    QString serverIp;
};
