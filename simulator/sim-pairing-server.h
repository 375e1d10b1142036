#pragma once

#include <QDomDocument>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// The controller's pairing port: a plain TCP server that answers
// beginInstall with a freshly issued client certificate of the test CA (the
// key encrypted with the pass phrase the client sent), the house's pictures
// and the destination record, and logs the client's completeConfirm.
class SimPairingServer : public QTcpServer
{
    Q_OBJECT

public:
    // Faults for tests.
    enum Reply { Complete, CompleteWithoutCertificates, ErrorReply };

    struct Options
    {
        QString issuerDir;  // cacert.pem and cakey.pem of the test CA
        QString houseDir;   // its pictures go to the client
        int controllerPort = 4321;
        QString destinationName = QStringLiteral("Dom pokazowy");
        Reply reply = Complete;
    };

    explicit SimPairingServer(const Options &options, QObject *parent = nullptr);

signals:
    // Every document a client sent, in order.
    void requestReceived(const QDomDocument &doc);
    // A client was issued a certificate under cd_id; client is its
    // beginInstall's client element.
    void clientPaired(int cd_id, const QDomElement &client);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void answer(QTcpSocket *socket, const QDomElement &client);
    // Key (encrypted with passphrase) and certificate in PEM; false when openssl failed.
    bool issue(const QString &passphrase, const QString &commonName, QByteArray *key, QByteArray *cert);

    Options m_options;
    int m_nextCdId = 11;
};
