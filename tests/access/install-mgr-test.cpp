#include "access-fixture.h"
#include "access/file-mgr.h"
#include "access/install-mgr.h"
#include "common/test-registry.h"
#include "core/frame-codec.h"
#include "core/run-folder.h"
#include "core/xml-compare.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

QString pkiFile(const QString &name)
{
    return base64(fileBytes(RunFolder::sourceDir() + "/simulator/pki/client/" + name));
}

QString certsDocument(const QString &keyName = "key.key")
{
    return QStringLiteral("<install><module name=\"certs\"><saveCertFiles>"
                          "<key name=\"%1\">%2</key><cert name=\"cert.crt\">%3</cert>"
                          "<ca name=\"cacert.pem\">%4</ca></saveCertFiles></module></install>")
        .arg(keyName, pkiFile("key.key"), pkiFile("cert.crt"), pkiFile("cacert.pem"));
}

QString completeDocument(const QString &cdId = "12")
{
    return QStringLiteral("<install><module name=\"install\"><clientAddComplete cd_id=\"%1\" "
                          "destinationInt=\"10.0.0.5\" destinationExt=\"home.example\" destinationName=\"Dom Nowaków\" "
                          "destinationPort=\"4331\"/></module></install>")
        .arg(cdId);
}

// The controller's end of the pairing connection: takes the client's frames.
struct PairingPeer
{
    PairingPeer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] {
                QString text;
                while (codec.read(socket, &text) == FrameCodec::Frame) {
                    QDomDocument doc;
                    doc.setContent(text);
                    received << doc;
                }
            });
        });
    }

    QTcpServer server;
    QTcpSocket *socket = nullptr;
    FrameCodec codec;
    QList<QDomDocument> received;
};

} // namespace

class InstallMgrTest : public QObject
{
    Q_OBJECT

    // The install page filled in and ip_connect pressed against the peer;
    // true once beginInstall arrived.
    bool begin(AccessFixture &f, InstallMgr &mgr, PairingPeer &peer)
    {
        f.settings->setValue("unsecurePort", peer.server.serverPort());
        f.ui.ip_ipEdit->setText("127.0.0.1");
        f.ui.ip_descEdit->setText("Panel w kuchni");
        mgr.beginInstall();
        return QTest::qWaitFor([&peer] { return !peer.received.isEmpty(); }, 5000);
    }

private slots:
    void init()
    {
        AccessFixture::clearFolders();
        Singleton *s = Singleton::getInstance();
        s->initialized = false;
        s->restartRequired = 0;
        s->language = "pl";
        s->mainWinMode = 1;
    }

    void cleanup()
    {
        Singleton *s = Singleton::getInstance();
        s->initialized = true;
        s->restartRequired = 0;
    }

    void destinationNumber_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<int>("number");
        QTest::newRow("fresh") << QVariantMap{} << 1;
        QTest::newRow("built-in") << QVariantMap{{"destinationNum", 1}, {"destination1name", "Dom"}} << 2;
        // A count left behind must not make the pairing overwrite destination 1.
        QTest::newRow("stale count") << QVariantMap{{"destinationNum", 0}, {"destination1name", "Dom"}} << 2;
    }

    // The announcement, and the destination the pairing fills in.
    void destinationNumber()
    {
        QFETCH(QVariantMap, values);
        QFETCH(int, number);
        AccessFixture f(values);
        FileMgr files(nullptr);
        InstallMgr mgr(nullptr, &f.ui, &files, f.settings.get());
        PairingPeer peer;
        QVERIFY(begin(f, mgr, peer));
        const Singleton *s = Singleton::getInstance();
        QCOMPARE(s->destNo, number);
        QCOMPARE(s->destSslDir, QStringLiteral("%1/%2/").arg(s->sslDir).arg(number));
        QVERIFY(!f.ui.ip_connect->isEnabled());
        QVERIFY(!f.ui.ip_back->isEnabled());
        const QString expected =
            QStringLiteral("<install><module name=\"install\"><beginInstall><client desc=\"Panel w kuchni\" cd_type=\"1\" "
                           "cd_version=\"20\" res_x=\"%1\" res_y=\"%2\" passphrase=\"%3\" pixelRatio=\"%4\"/>"
                           "</beginInstall></module></install>")
                .arg(f.ui.installPage->width() - 2)
                .arg(f.ui.installPage->height() - 2)
                .arg(Singleton::builtInKeyPass().toHtmlEscaped())
                .arg(s->pixelRatio);
        QCOMPARE(XmlCompare::diff(peer.received.at(0), expected), QString());
    }

    // Certificates, the destination and completeConfirm, in this order.
    void completionWritesTheDestination()
    {
        AccessFixture f({{"destinationNum", 1}, {"destination1name", "Dom"}, {"sslKey", "old.key"}});
        FileMgr files(nullptr);
        InstallMgr mgr(nullptr, &f.ui, &files, f.settings.get());
        PairingPeer peer;
        QVERIFY(begin(f, mgr, peer));
        mgr.parseData(certsDocument("panel.key"));
        mgr.parseData("<install><module name=\"file\"><generatedFiles><file name=\"1-1.jpg\">" + base64("floor")
                      + "</file></generatedFiles></module></install>");
        QCOMPARE(f.ui.ip_feedback->text(), QStringLiteral("Zapisuję plik: 1-1.jpg"));
        // Nothing of the certificates counts before the pairing completes.
        QCOMPARE(f.settings->value("sslKey").toString(), QStringLiteral("old.key"));
        mgr.parseData(completeDocument("x12"));

        const Singleton *s = Singleton::getInstance();
        const QString dir = s->sslDir + "/2/";
        QCOMPARE(fileBytes(dir + "cert.crt"), QByteArray::fromBase64(pkiFile("cert.crt").toLatin1()));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(!(QFile::permissions(dir + "panel.key") & others));
        QVERIFY(QFile::permissions(dir + "panel.key") & QFileDevice::ReadOwner);
        QCOMPARE(fileBytes(s->generatedDir + "/2/1-1.jpg"), QByteArray("floor"));
        const QVariantMap expected{
            {"sslKey", "panel.key"}, {"sslCert", "cert.crt"}, {"sslCACert", "cacert.pem"},
            {"destination2cd_id", "0"}, {"destination2Int", "10.0.0.5"}, {"destination2Ext", "home.example"},
            {"destination2name", "Dom Nowaków"}, {"destination2port", "4331"}, {"initialized", "1"},
            {"language", "pl"}, {"mainWinMode", "1"}, {"demoMode", "0"}, {"destinationNum", "2"},
        };
        QSettings onDisk(AccessFixture::path(), QSettings::IniFormat);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(onDisk.value(it.key()).toString(), it.value().toString());
        QCOMPARE(f.ui.ip_feedback->text(), QStringLiteral("Instalacja zakończona, zamknij aplikację i uruchom ponownie"));
        QCOMPARE(f.ui.ip_back->text(), QStringLiteral("Zamknij"));
        QVERIFY(f.ui.ip_back->isEnabled());
        QVERIFY(!f.ui.ip_connect->isEnabled());
        QVERIFY(s->initialized);
        QCOMPARE(s->restartRequired, 1);
        QVERIFY(QTest::qWaitFor([&peer] { return peer.received.size() == 2; }, 5000));
        QCOMPARE(XmlCompare::diff(peer.received.at(1), "<install><module name=\"install\"><completeConfirm/></module></install>"),
                 QString());
        // The socket closing afterwards leaves the completion text.
        QTest::qWait(100);
        QCOMPARE(f.ui.ip_feedback->text(), QStringLiteral("Instalacja zakończona, zamknij aplikację i uruchom ponownie"));
    }

    void failedPairingLeavesDestinationOneIntact_data()
    {
        QTest::addColumn<QStringList>("documents");
        QTest::newRow("no certificates") << QStringList{completeDocument()};
        QTest::newRow("key without its pass phrase")
            << QStringList{certsDocument().replace(pkiFile("key.key"), base64("-----BEGIN RSA PRIVATE KEY-----\nAAAA\n")),
                           completeDocument()};
        QTest::newRow("no CA") << QStringList{certsDocument().replace(pkiFile("cacert.pem"), base64("not a certificate")),
                                              completeDocument()};
        QTest::newRow("error reply") << QStringList{certsDocument(),
                                                    "<install><module name=\"install\"><error/></module></install>"};
        // Every later start would read these back.
        QTest::newRow("oversized name")
            << QStringList{certsDocument(), completeDocument().replace("Dom Nowaków", QString(2'000'000, 'x'))};
        QTest::newRow("oversized address")
            << QStringList{certsDocument(), completeDocument().replace("home.example", QString(256, 'a'))};
        QTest::newRow("oversized CA")
            << QStringList{certsDocument().replace(pkiFile("cacert.pem"), QString(300 * 1024, 'A')),
                           completeDocument()};
    }

    // A pairing that fails changes no setting and writes no certificate,
    // even where a stale count points it at destination 1.
    void failedPairingLeavesDestinationOneIntact()
    {
        QFETCH(QStringList, documents);
        AccessFixture f({{"destinationNum", 0}, {"destination1name", "Dom"}, {"destination1port", 4321},
                         {"sslKey", "key.key"}, {"initialized", 1}});
        const Singleton *s = Singleton::getInstance();
        QDir().mkpath(s->sslDir + "/1");
        QFile working(s->sslDir + "/1/key.key");
        QVERIFY(working.open(QIODevice::WriteOnly));
        working.write("working key");
        working.close();
        FileMgr files(nullptr);
        InstallMgr mgr(nullptr, &f.ui, &files, f.settings.get());
        PairingPeer peer;
        QVERIFY(begin(f, mgr, peer));
        const QStringList keysBefore = f.settings->allKeys();
        for (const QString &doc : documents)
            mgr.parseData(doc);

        QCOMPARE(f.ui.ip_feedback->text(), QStringLiteral("Instalacja zakończona błędem"));
        QVERIFY(!mgr.completed());
        QCOMPARE(s->restartRequired, 0);
        QCOMPARE(fileBytes(s->sslDir + "/1/key.key"), QByteArray("working key"));
        QVERIFY(!QFile::exists(s->sslDir + "/2/key.key"));
        QCOMPARE(f.settings->allKeys(), keysBefore);
        QCOMPARE(f.settings->value("destinationNum").toInt(), 0);
        QCOMPARE(f.settings->value("destination1port").toInt(), 4321);
        // The text stays when the connection then closes.
        QTest::qWait(100);
        QCOMPARE(f.ui.ip_feedback->text(), QStringLiteral("Instalacja zakończona błędem"));
    }

    // A frame longer than any pairing document ends the pairing before its
    // body is awaited.
    void oversizeFrameEndsThePairing()
    {
        AccessFixture f;
        FileMgr files(nullptr);
        InstallMgr mgr(nullptr, &f.ui, &files, f.settings.get());
        PairingPeer peer;
        QVERIFY(begin(f, mgr, peer));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("InstallMgr::readData bad frame"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("pairing failed"));
        peer.socket->write(QByteArray::fromHex("7ffffff07ffffff0"));
        QVERIFY(QTest::qWaitFor([&peer] { return peer.socket->state() != QAbstractSocket::ConnectedState; }, 5000));
        QCOMPARE(f.ui.ip_feedback->text(), QStringLiteral("Instalacja zakończona błędem"));
        QVERIFY(!mgr.completed());
    }

    void refusedCertificateNames_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"", ".", "..", "../key.key", "sub/key.key", "..\\key.key", "c:key.key"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // A refused key name is no key: the pairing fails and nothing is written.
    void refusedCertificateNames()
    {
        QFETCH(QString, name);
        AccessFixture f;
        FileMgr files(nullptr);
        InstallMgr mgr(nullptr, &f.ui, &files, f.settings.get());
        PairingPeer peer;
        QVERIFY(begin(f, mgr, peer));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused file name"));
        mgr.parseData(certsDocument(name));
        mgr.parseData(completeDocument());
        QCOMPARE(f.ui.ip_feedback->text(), QStringLiteral("Instalacja zakończona błędem"));
        QVERIFY(!QFile::exists(Singleton::getInstance()->sslDir + "/key.key"));
        QVERIFY(!QFile::exists("key.key"));
        QVERIFY(!f.settings->contains("sslKey"));
        QVERIFY(!f.settings->contains("destination1name"));
    }

    // Documents the pairing does not take, and text that is no XML: the log
    // names the module or the length, never the text (it may hold a key).
    void unknownAndMalformedDocuments()
    {
        AccessFixture f;
        FileMgr files(nullptr);
        InstallMgr mgr(nullptr, &f.ui, &files, f.settings.get());
        QTest::ignoreMessage(QtWarningMsg, "InstallMgr::parseData file mode, unknown tagName: \"updateFiles\"");
        mgr.parseData("<install><module name=\"file\"><updateFiles><f name=\"a.png\">YQ==</f></updateFiles></module></install>");
        QTest::ignoreMessage(QtWarningMsg, "InstallMgr::parseData unknown module tagName: module  module: other");
        mgr.parseData("<install><module name=\"other\"><x/></module></install>");
        const QString broken = "<install><key>-----BEGIN SECRET</install";
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable("InstallMgr::parseData parse error, document dropped, length: "
                                        + QString::number(broken.size())));
        mgr.parseData(broken);
        QVERIFY(!QFile::exists(Singleton::getInstance()->destGeneratedDir + "a.png"));
    }
};

TARVO_TEST(InstallMgrTest)
#include "install-mgr-test.moc"
