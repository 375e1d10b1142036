#pragma once

#include "core/frame-codec.h"
#include "core/helper.h"
#include "core/request.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTest>

namespace SimClientSupport {

// One connection as the panel in the living room (client device 3, local):
// the handshake, the settings transfer with its echo, then whatever follows.
// As the demo client (a demo project given) it connects with the built-in
// demo certificate and starts that project in place of the handshake.
class SimClient
{
public:
    explicit SimClient(quint16 port, int demoProject = 0)
    {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        const QString dir = QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath(QStringLiteral("simulator/pki/client/"));
        const QString ca = demoProject ? QStringLiteral(":/demo/cacert.pem") : dir + QStringLiteral("cacert.pem");
        const QString cert = demoProject ? QStringLiteral(":/demo/cert.crt") : dir + QStringLiteral("cert.crt");
        QFile key(demoProject ? QStringLiteral(":/demo/key.pem") : dir + QStringLiteral("key.key"));
        conf.setCaCertificates(QSslCertificate::fromPath(ca));
        conf.setLocalCertificate(QSslCertificate::fromPath(cert).value(0));
        if (key.open(QIODevice::ReadOnly))
            conf.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey, Helper::getP().toLocal8Bit()));
        conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
        socket.setSslConfiguration(conf);
        QObject::connect(&socket, &QSslSocket::readyRead, [this] { read(); });
        QObject::connect(&socket, &QSslSocket::encrypted, [this, demoProject] {
            if (demoProject) {
                QDomDocument start;
                QDomElement demo = start.createElement(QStringLiteral("demo"));
                demo.setAttribute(QStringLiteral("prj_id"), demoProject);
                demo.setAttribute(QStringLiteral("cd_id"), QString());
                demo.setAttribute(QStringLiteral("cd_type"), 1);
                start.appendChild(demo);
                send(start);
                return;
            }
            Request hello = Request::handshake(QStringLiteral("getDateTime"));
            hello.setAttribute(QStringLiteral("type"), 0);
            hello.setAttribute(QStringLiteral("cd_id"), 3);
            hello.setAttribute(QStringLiteral("cd_type"), 1);
            hello.setAttribute(QStringLiteral("dest_local"), 1);
            hello.setAttribute(QStringLiteral("cd_version"), 20);
            send(hello.document());
        });
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    }

    // True once the transfer is in and the controller has flushed its queue.
    bool waitForTransfer() { return QTest::qWaitFor([this] { return flushed; }, 20000); }
    // True once at least count documents came after the transfer.
    bool waitForUpdates(int count) { return QTest::qWaitFor([this, count] { return updates.size() >= count; }, 20000); }

    void send(const QDomDocument &doc)
    {
        socket.write(FrameCodec::encode(doc.toString(1)));
        socket.flush();
    }

    void close()
    {
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(5000);
    }

    QList<QDomDocument> transfer; // the settings documents, from version to complete
    QList<QDomDocument> updates;  // what came after the flush

private:
    void read()
    {
        for (;;) {
            QString text;
            const FrameCodec::Result result = codec.read(&socket, &text);
            if (result != FrameCodec::Frame)
                return;
            QDomDocument doc;
            doc.setContent(text);
            const QDomElement first = doc.documentElement().firstChildElement();
            if (flushed) {
                updates << doc;
            } else if (first.tagName() == QLatin1String("queueFlushed")) {
                flushed = true;
            } else if (doc.documentElement().tagName() == QLatin1String("settings")) {
                transfer << doc;
                if (first.tagName() == QLatin1String("complete")) {
                    Request done = Request::handshake(QStringLiteral("settingsComplete"));
                    done.setAttribute(QStringLiteral("type"), first.attribute(QStringLiteral("type")));
                    send(done.document());
                }
            }
        }
    }

    QSslSocket socket;
    FrameCodec codec;
    bool flushed = false;
};

} // namespace SimClientSupport
