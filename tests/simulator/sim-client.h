#pragma once

#include "sim-test-support.h"
#include "core/frame-codec.h"
#include "core/helper.h"
#include "core/request.h"
#include "simulator/sim-server.h"

#include <QDomDocument>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTest>

// A controller simulator on loopback serving the sample house, and clients
// that connect to it over TLS with the test PKI's client certificate and
// record every document they are sent.
namespace SimClientSupport {

inline SimOptions sampleHouse()
{
    SimOptions options;
    options.houseDir = SimTestSupport::sourcePath(QStringLiteral("simulator/house"));
    const QString dir = SimTestSupport::sourcePath(QStringLiteral("simulator/pki/controller/"));
    options.certFile = dir + QStringLiteral("cert.crt");
    options.keyFile = dir + QStringLiteral("key.key");
    options.clientCaFile = dir + QStringLiteral("cacert.pem");
    options.tickIntervalMs = 0;
    return options;
}

// The sample house served by the demo server.
inline SimOptions demoServer()
{
    SimOptions options = sampleHouse();
    const QString dir = SimTestSupport::sourcePath(QStringLiteral("simulator/pki/demo-server/"));
    options.certFile = dir + QStringLiteral("cert.crt");
    options.keyFile = dir + QStringLiteral("key.key");
    options.clientCaFile = dir + QStringLiteral("cacert.pem");
    options.demoServer = true;
    return options;
}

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
        const QString dir = SimTestSupport::sourcePath(QStringLiteral("simulator/pki/client/"));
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

// The element a locator names in the settings documents of a module:
// steps below the module element separated by '/', each a tag with
// optional attribute values in brackets ("plan[w_id=1]",
// "dp[actor_type=20,actor_id=1]"). Null when there is none.
inline QDomElement locate(const QList<QDomDocument> &docs, const QString &module, const QString &locator)
{
    const QStringList steps = locator.split(QLatin1Char('/'));
    for (const QDomDocument &doc : docs) {
        const QDomElement m = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (m.attribute(QStringLiteral("name")) != module)
            continue;
        QList<QDomElement> found{m};
        for (const QString &step : steps) {
            const int open = step.indexOf(QLatin1Char('['));
            const QString tag = open < 0 ? step : step.left(open);
            const QStringList conditions =
                open < 0 ? QStringList() : step.mid(open + 1).chopped(1).split(QLatin1Char(','));
            QList<QDomElement> next;
            for (const QDomElement &parent : found) {
                for (QDomElement e = parent.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag)) {
                    bool match = true;
                    for (const QString &condition : conditions) {
                        const QStringList pair = condition.split(QLatin1Char('='));
                        match = match && e.attribute(pair.value(0)) == pair.value(1);
                    }
                    if (match)
                        next << e;
                }
            }
            found = next;
        }
        if (!found.isEmpty())
            return found.first();
    }
    return QDomElement();
}

} // namespace SimClientSupport
