/*
 * Takes a NetManager through complete transfers, drops, malformed frames, refused certificates and
 * retries against a SimServer in the same process. Link holds both ends and turns their signals
 * into lists and counters, which the tests compare with the expected course. A test sets its
 * SimOptions, builds a Link and connects; a fault meant for one connection is switched off through
 * server.options() when that client has gone, so that the retry can succeed. The certificate
 * settings live in the process-wide Singleton and are reset by each new Link, so a test that needs
 * others sets them between building the Link and connecting.
 */
#include "common/test-registry.h"
#include "sim-test-support.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "simulator/sim-server.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using SimTestSupport::sourcePath;
using SimTestSupport::request;

// Kept short so that retries come quickly. Tests which show that no retry happens wait four
// intervals, 4 * 300 = 1200 ms.
const int reconnectMs = 300;
// Upper limit for one QTRY wait; a condition that holds earlier ends the wait at once.
const int waitMs = 20000;

// The argument names a directory below simulator/pki, which supplies the server's certificate and
// key as well as the CA for checking clients: "demo-server" gives simulator/pki/demo-server/. A
// test that wants to change just one of these overwrites it afterwards.
SimOptions controllerOptions(const QString &pki = QStringLiteral("controller"))
{
    SimOptions options;
    options.houseDir = sourcePath(QStringLiteral("tests/simulator/house"));
    const QString dir = sourcePath(QStringLiteral("simulator/pki/") + pki + QLatin1Char('/'));
    options.certFile = dir + QStringLiteral("cert.crt");
    options.keyFile = dir + QStringLiteral("key.key");
    options.clientCaFile = dir + QStringLiteral("cacert.pem");
    options.tickIntervalMs = 0;
    return options;
}

// Writes to the shared Singleton, so the values stay until the next call. The ids 3 and 1 are
// those that handshake() expects to find in the greeting as cd_id and dest_local.
void useDestinationDir(const QString &dir, const QString &caFile = QStringLiteral("cacert.pem"))
{
    Singleton *s = Singleton::getInstance();
    s->destSslDir = dir;
    s->sslCACert = caFile;
    s->sslKey = QStringLiteral("key.key");
    s->sslCert = QStringLiteral("cert.crt");
    s->cdId = 3;
    s->destLocal = 1;
}

// A map makes comparisons independent of attribute order, while an extra or missing attribute
// still makes them fail.
QMap<QString, QString> attributesOf(const QDomElement &element)
{
    QMap<QString, QString> map;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        map.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    return map;
}

// The real NetManager against a simulator on loopback, with a stand-in for
// the main window's side of the handshake: getDateTime on state 5, the echo
// of complete, and the record of a finished transfer.
class Link
{
public:
    // Follows a fixed order: the server is set up and listening before its port is read, and the
    // signals are connected before any test can start the link, so the records begin with the
    // first event. A constructor cannot end a test by itself, so the result of the set-up is kept
    // in setUpOk.
    explicit Link(const SimOptions &options, const QString &host = QStringLiteral("127.0.0.1"))
        : server(options), net(nullptr, 0), host(host)
    {
        QString error;
        setUpOk = server.setUp(&error);
        if (!setUpOk)
            qWarning().noquote() << error;
        server.listen(QHostAddress(host), 0);
        net.setPort(server.serverPort());
        net.setReconnectInterval(reconnectMs);
        // The default client certificate directory; it replaces whatever an earlier test left in
        // the Singleton.
        useDestinationDir(sourcePath(QStringLiteral("simulator/pki/client/")));

        QObject::connect(&server, &SimServer::clientConnected, &net, [this] { ++connections; });
        QObject::connect(&server, &SimServer::clientEncrypted, &net, [this] { ++encrypted; });
        // The hook runs after the count has gone up and lets a test change the server's options
        // between one connection and the next.
        QObject::connect(&server, &SimServer::clientGone, &net, [this] {
            ++gone;
            if (onGone)
                onGone();
        });
        QObject::connect(&server, &SimServer::requestReceived, &net, [this](const QDomDocument &doc) { requests << doc; });

        QObject::connect(&net, &NetManager::connStateChanged, &net, [this](connStates state) {
            states << int(state);
            // Both values are sampled at the moment of the drop, since a later connection would
            // change them again.
            if (state == connUnconnected) {
                bufferedAtDrop << net.bufferedFrameBytes();
                blockSizeAtDrop << net.blockSize();
            }
            // The greeting carries type 0 until a transfer has been flushed and type 1 from then
            // on. A link lost halfway through the first transfer therefore greets with 0 again.
            if (state == connEncrypted) {
                const Singleton *s = Singleton::getInstance();
                net.sendToServer(request(QStringLiteral("getDateTime"), {{QStringLiteral("type"), dataLoaded ? 1 : 0},
                                                                         {QStringLiteral("cd_id"), s->cdId},
                                                                         {QStringLiteral("cd_type"), s->cdType},
                                                                         {QStringLiteral("dest_local"), s->destLocal},
                                                                         {QStringLiteral("cd_version"), s->cdVersion}}));
            }
        });
        QObject::connect(&net, &NetManager::connStateError, &net, [this](const QString &text) { errors << text; });
        QObject::connect(&net, &NetManager::serverVersion, &net, [this](int v) { events << QStringLiteral("version %1").arg(v); });
        QObject::connect(&net, &NetManager::setDateTime, &net, [this](const QDateTime &) { events << QStringLiteral("dateTime"); });
        QObject::connect(&net, &NetManager::updateTimeTick, &net, [this](const QDateTime &) { ++ticks; });
        // Floors and rooms are recorded by the tag of the first child element, light further down
        // by the name of the node itself. That is why fullTransfer has "floors floorsConfig" next
        // to "light circuitsConfig".
        QObject::connect(&net, &NetManager::settingsFloorsConfig, &net, [this](const QDomNode &node) {
            events << QStringLiteral("floors ") + node.firstChildElement().tagName();
        });
        QObject::connect(&net, &NetManager::settingsRoomsConfig, &net, [this](const QDomNode &node) {
            events << QStringLiteral("rooms ") + node.firstChildElement().tagName();
        });
        QObject::connect(&net, &NetManager::settingsLightConfig, &net, [this](const QDomNode &node) {
            events << QStringLiteral("light ") + node.nodeName();
        });
        QObject::connect(&net, &NetManager::updateLightInfo, &net, [this](const QDomNode &node) { lightUpdates << node; });
        // The echo has the same type as the signal; "complete 0" is answered with type 0.
        QObject::connect(&net, &NetManager::settingsComplete, &net, [this](int type) {
            events << QStringLiteral("complete %1").arg(type);
            net.sendToServer(request(QStringLiteral("settingsComplete"), {{QStringLiteral("type"), type}}));
        });
        QObject::connect(&net, &NetManager::queueFlushedOnQHHost, &net, [this] {
            events << QStringLiteral("flushed");
            dataLoaded = true;
            ++flushes;
        });
    }

    // Link is not a QObject, and this name would hide the Qt function anyway, so the signal
    // connections above are written out as QObject::connect.
    void connect() { net.connectToQh(host); }

    // Looks at the first element below the root and no deeper: a command wrapped in a module
    // element is not found under its own name. The elements returned still belong to the recorded
    // documents, so parentNode() works on them.
    QList<QDomElement> requestsNamed(const QString &tag) const
    {
        QList<QDomElement> found;
        for (const QDomDocument &doc : requests) {
            const QDomElement element = doc.documentElement().firstChildElement();
            if (element.tagName() == tag)
                found << element;
        }
        return found;
    }

    SimServer server;
    NetManager net;
    QString host;
    bool setUpOk = false;
    // Empty unless a test sets it, hence the check before the call.
    std::function<void()> onGone;
    // The states in order of arrival, as seen by the client. Neighbouring entries tell whether one
    // state followed directly on another.
    QList<int> states;
    // Holds the empty texts too. A retry clears the error line with an empty string, so counting
    // QString() counts the retries.
    QStringList errors;
    QStringList events;
    QList<QDomDocument> requests;
    QList<QDomNode> lightUpdates;
    // This list and the next get one entry for each change to connUnconnected, so their first
    // entries belong to the same drop.
    QList<qint64> bufferedAtDrop;
    QList<quint32> blockSizeAtDrop;
    // Counted on the server's side, like encrypted and gone: a connection is counted here even if
    // TLS then fails, so connections can be larger than encrypted.
    int connections = 0;
    int encrypted = 0;
    int gone = 0;
    // Counted apart from events, because the number of ticks depends on time and would make the
    // comparison with fullTransfer unsteady.
    int ticks = 0;
    int flushes = 0;
    bool dataLoaded = false;
};

// What one undisturbed transfer leaves in Link::events, in this order. Tests put it together with
// other entries when a link was lost first or a receiver adds its own.
const QStringList fullTransfer = {QStringLiteral("version 20"),          QStringLiteral("dateTime"),
                                  QStringLiteral("floors floorsConfig"), QStringLiteral("rooms roomsConfig"),
                                  QStringLiteral("light circuitsConfig"), QStringLiteral("complete 0"),
                                  QStringLiteral("flushed")};

} // namespace

// Each test builds its own Link, so counters and lists start out empty; the Singleton is what
// carries over from one test to the next.
class NetLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<connStates>("connStates");
        QVERIFY(QSslSocket::supportsSsl());
    }

    // The rows change how the same transfer is cut into writes. Small pieces make frames arrive
    // incomplete, one large write makes several arrive together, and the events must come out the
    // same.
    void handshake_data()
    {
        QTest::addColumn<int>("split");
        QTest::addColumn<bool>("coalesce");
        QTest::addColumn<bool>("frozen");
        QTest::newRow("frame per write") << 0 << false << false;
        QTest::newRow("batch in one write") << 0 << true << false;
        QTest::newRow("pieces of 5 bytes") << 5 << false << false;
        QTest::newRow("pieces of 301 bytes") << 301 << false << false;
        QTest::newRow("frozen house, framed once") << 0 << false << true;
        QTest::newRow("frozen house in pieces of 301 bytes") << 301 << false << true;
    }

    void handshake()
    {
        QFETCH(int, split);
        QFETCH(bool, coalesce);
        QFETCH(bool, frozen);
        SimOptions options = controllerOptions();
        options.splitBytes = split;
        options.coalesce = coalesce;
        options.frozenHouse = frozen;
        // Ticks are turned on here because the end of the transfer is recognised by the first one.
        options.tickIntervalMs = 100;
        Link link(options);
        QVERIFY(link.setUpOk);
        link.connect();

        // The events are compared without a further wait, so this also requires that no tick
        // arrives before the transfer has been flushed.
        QTRY_VERIFY_WITH_TIMEOUT(link.ticks > 0, waitMs);
        // States before the first connConnecting are left out. From there on the list must match
        // exactly, so a drop or a second attempt would fail the test.
        QCOMPARE(link.states.mid(link.states.indexOf(connConnecting)),
                 (QList<int>{connConnecting, connConnected, connEncrypted}));
        QCOMPARE(link.events, fullTransfer);

        const QList<QDomElement> hello = link.requestsNamed(QStringLiteral("getDateTime"));
        QCOMPARE(hello.size(), 1);
        // Attribute values are text in XML, so the numbers appear as strings. The values of
        // cd_type and cd_version are not set in useDestinationDir(); they are what the Singleton
        // already holds.
        const QMap<QString, QString> expected = {{"type", "0"}, {"cd_id", "3"}, {"cd_type", "1"}, {"dest_local", "1"}, {"cd_version", "20"}};
        QCOMPARE(attributesOf(hello.first()), expected);
        // The greeting stands directly below the root, without a module element in between.
        QVERIFY(hello.first().parentNode().toElement().tagName() == QLatin1String("request"));
        const QList<QDomElement> done = link.requestsNamed(QStringLiteral("settingsComplete"));
        QCOMPARE(done.size(), 1);
        QCOMPARE(attributesOf(done.first()), (QMap<QString, QString>{{"type", "0"}}));
    }

    // A receiver that runs the event loop or calls the reader again does not
    // get the next documents before it has returned.
    void reentrantReaderKeepsOrder()
    {
        SimOptions options = controllerOptions();
        // One write for the batch means that the rooms can already be waiting in the buffer while
        // the floors are being handled, which is the situation this test needs.
        options.coalesce = true;
        Link link(options);
        // Connected after the recorder in Link, and Qt calls receivers in the order of connection,
        // so "floors floorsConfig" is noted first. If the inner calls dispatched further
        // documents, "rooms roomsConfig" would come before "floors returned".
        QObject::connect(&link.net, &NetManager::settingsFloorsConfig, &link.net, [&link](const QDomNode &) {
            QCoreApplication::processEvents();
            link.net.readData();
            link.events << QStringLiteral("floors returned");
        });
        link.connect();

        QTRY_COMPARE_WITH_TIMEOUT(link.flushes, 1, waitMs);
        QStringList expected = fullTransfer;
        // The floors stand at index 2 in fullTransfer, so the new entry goes in at 3, just ahead
        // of the rooms.
        expected.insert(expected.indexOf(QStringLiteral("floors floorsConfig")) + 1, QStringLiteral("floors returned"));
        QCOMPARE(link.events, expected);
    }

    // Sends a switch command once the transfer is over and waits for the light update that reports
    // the new state. The command is built by hand because it sits inside a module element, one
    // level deeper than the greeting.
    void requestsAreConfirmedByRules()
    {
        Link link(controllerOptions());
        link.connect();
        QTRY_COMPARE_WITH_TIMEOUT(link.flushes, 1, waitMs);

        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("request"));
        doc.appendChild(root);
        QDomElement module = doc.createElement(QStringLiteral("module"));
        module.setAttribute(QStringLiteral("name"), QStringLiteral("light"));
        root.appendChild(module);
        QDomElement command = doc.createElement(QStringLiteral("testSwitch"));
        command.setAttribute(QStringLiteral("lc_id"), 1);
        command.setAttribute(QStringLiteral("status"), 1);
        module.appendChild(command);
        link.net.sendToServer(doc);

        QTRY_COMPARE_WITH_TIMEOUT(link.lightUpdates.size(), 1, waitMs);
        // The update carries the state as a child element; it must name the circuit and status
        // that were sent, 1 and 1, and nothing else.
        const QDomElement state = link.lightUpdates.first().firstChildElement(QStringLiteral("testState"));
        QCOMPARE(attributesOf(state), (QMap<QString, QString>{{"lc_id", "1"}, {"status", "1"}}));
    }

    void versionNotAcceptedClosesForGood()
    {
        SimOptions options = controllerOptions();
        options.serverVersion = 19;
        Link link(options);
        link.connect();

        // The check for connEncrypted comes first for two reasons: last() must not be called on an
        // empty list, and an unconnected state from before the link was up must not end the wait.
        QTRY_VERIFY_WITH_TIMEOUT(link.states.contains(connEncrypted) && link.states.last() == connUnconnected, waitMs);
        QCOMPARE(link.events, QStringList{QStringLiteral("version 19")}); // nothing after the refusal is dispatched
        QVERIFY(!link.net.reconnectScheduled());
        // A retry would come after 300 ms; after 1200 ms the server must still have seen one
        // connection.
        QTest::qWait(4 * reconnectMs);
        QCOMPARE(link.connections, 1);
        QVERIFY(link.requestsNamed(QStringLiteral("settingsComplete")).isEmpty());
    }

    // A refused controller is connected again by hand once it is updated: a
    // later drop of that link is retried as usual.
    void connectingByHandAfterARefusalReconnectsAgain()
    {
        SimOptions options = controllerOptions();
        options.serverVersion = 19;
        Link link(options);
        link.connect();
        QTRY_VERIFY_WITH_TIMEOUT(link.states.contains(connEncrypted) && link.states.last() == connUnconnected, waitMs);

        // The running server takes the new version through its options, so the same Link and port
        // can be used again.
        link.server.options().serverVersion = 20;
        link.connect();
        QTRY_COMPARE_WITH_TIMEOUT(link.flushes, 1, waitMs);
        // The hook is set before the drop is armed, so that the drop caused by the broadcast also
        // switches itself off and the retry is left alone.
        link.onGone = [&link] { link.server.options().dropAfterFrames = -1; };
        link.server.options().dropAfterFrames = 0;
        link.server.broadcast(request(QStringLiteral("queueFlushed"), {}));
        // Three encrypted links in all: the refused one, the one made by hand and the retry after
        // the drop.
        QTRY_COMPARE_WITH_TIMEOUT(link.encrypted, 3, waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(link.flushes, 2, waitMs);
    }

    void droppedLinkReconnects()
    {
        SimOptions options = controllerOptions();
        // Three frames are too few for a whole transfer, so the first link ends before the flush
        // and the single flush awaited below comes from the second.
        options.dropAfterFrames = 3;
        Link link(options);
        link.onGone = [&link] { link.server.options().dropAfterFrames = -1; };
        link.connect();

        QTRY_COMPARE_WITH_TIMEOUT(link.flushes, 1, waitMs);
        QCOMPARE(link.encrypted, 2);
        // The greeting has to be sent anew on each link.
        QCOMPARE(link.requestsNamed(QStringLiteral("getDateTime")).size(), 2);
        QCOMPARE(link.states.count(connEncrypted), 2);
        QVERIFY(link.states.indexOf(connUnconnected) < link.states.lastIndexOf(connEncrypted));
        QCOMPARE(link.errors.count(QString()), 1); // the retry clears the error line first
    }

    // The kind travels as an int, a type the test data table knows without registration, and is
    // cast back to the enum in the test.
    void badFrameAbortsAndReconnects_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("oversized length") << int(SimOptions::OversizeLength);
        QTest::newRow("text length not N-4") << int(SimOptions::MismatchedLength);
        QTest::newRow("odd text length") << int(SimOptions::OddLength);
    }

    void badFrameAbortsAndReconnects()
    {
        QFETCH(int, kind);
        SimOptions options = controllerOptions();
        options.badFrame = SimOptions::BadFrame(kind);
        options.badFrameAt = 2;
        Link link(options);
        link.onGone = [&link] { link.server.options().badFrame = SimOptions::NoBadFrame; };
        link.connect();

        QTRY_COMPARE_WITH_TIMEOUT(link.flushes, 1, waitMs);
        // First link: the version, then the bad frame; nothing of it after that.
        QCOMPARE(link.events, QStringList{QStringLiteral("version 20")} + fullTransfer);
        // Makes sure there is an entry before first() is called on the lists.
        QVERIFY(!link.bufferedAtDrop.isEmpty());
        // Bytes or a block size left over from the broken link would be taken for the start of the
        // first frame on the next one, so both have to be zero when the link goes down.
        QCOMPARE(link.bufferedAtDrop.first(), 0);
        QCOMPARE(link.blockSizeAtDrop.first(), 0u);
        // For a Qt socket a read buffer size of 0 means no limit, so the value must be above 0 as
        // well as at most 1 MiB.
        QVERIFY(link.net.socketReadBufferSize() > 0);
        QVERIFY(link.net.socketReadBufferSize() <= 1024 * 1024);
        QCOMPARE(link.encrypted, 2);
    }

    void untrustedControllerGetsNothing_data()
    {
        QTest::addColumn<QString>("pki");
        QTest::addColumn<QString>("host");
        QTest::newRow("foreign CA") << QStringLiteral("foreign") << QStringLiteral("127.0.0.1");
        QTest::newRow("demo CA") << QStringLiteral("demo-server") << QStringLiteral("127.0.0.1");
        // A loopback address that the controller's certificate does not name.
        QTest::newRow("host name not in the certificate") << QStringLiteral("controller") << QStringLiteral("127.0.0.2");
    }

    void untrustedControllerGetsNothing()
    {
        QFETCH(QString, pki);
        QFETCH(QString, host);
        SimOptions options = controllerOptions(pki);
        // The server checks clients against the same CA in each row, so the rows differ just in
        // the server's own certificate and the address.
        options.clientCaFile = sourcePath(QStringLiteral("simulator/pki/controller/cacert.pem"));
        Link link(options, host);
        link.connect();

        // Waits for both ends, since the server and the client notice the failure separately.
        QTRY_VERIFY_WITH_TIMEOUT(link.gone >= 1 && link.states.contains(connUnconnected), waitMs);
        QVERIFY(!link.states.contains(connEncrypted));
        // Not even the greeting may reach such a server. The next check shows that, unlike after a
        // refused version, the client goes on trying.
        QVERIFY(link.requests.isEmpty());
        QVERIFY(link.net.reconnectScheduled());
    }

    void missingOrEmptyCaFileMeansNoConnection_data()
    {
        QTest::addColumn<bool>("emptyFile");
        QTest::newRow("missing") << false;
        QTest::newRow("empty") << true;
    }

    // Key and certificate are copied so that the CA file is the one thing wrong with the
    // directory.
    void missingOrEmptyCaFileMeansNoConnection()
    {
        QFETCH(bool, emptyFile);
        QTemporaryDir dir;
        const QString client = sourcePath(QStringLiteral("simulator/pki/client/"));
        QVERIFY(QFile::copy(client + QStringLiteral("key.key"), dir.filePath(QStringLiteral("key.key"))));
        QVERIFY(QFile::copy(client + QStringLiteral("cert.crt"), dir.filePath(QStringLiteral("cert.crt"))));
        if (emptyFile) {
            // Opening for writing creates the file; nothing is written, and it is closed at the
            // end of the block.
            QFile empty(dir.filePath(QStringLiteral("cacert.pem")));
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        Link link(controllerOptions());
        // Has to follow the construction of Link, which sets the default directory and would
        // overwrite this one.
        useDestinationDir(dir.path() + QLatin1Char('/'));
        link.connect();

        QTRY_VERIFY_WITH_TIMEOUT(link.states.count(connUnconnected) >= 2, waitMs); // the first try and one retry
        // The server sees no TCP connection at all: the attempt ends before connConnecting, not
        // during the TLS handshake.
        QCOMPARE(link.connections, 0);
        QVERIFY(!link.states.contains(connConnecting));
    }

    void refusedConnectionIsShownAndRetried()
    {
        // Link must listen first to obtain a port number; closing the server then leaves the
        // client with a port that refuses it.
        Link link(controllerOptions());
        link.server.close(); // nothing listens on the port any more
        link.connect();

        QTRY_VERIFY_WITH_TIMEOUT(link.states.count(connUnconnected) >= 3, waitMs);
        // The first refusal gives the message, the retry clears it with an empty text, and the
        // second refusal brings it back.
        QCOMPARE(link.errors.mid(0, 3), (QStringList{QStringLiteral("Połączenie odrzucone"), QString(),
                                                     QStringLiteral("Połączenie odrzucone")}));
        QVERIFY(link.net.reconnectScheduled());
    }

    // Closing while the link is down ends the retries as well.
    void disconnectWhileRetryingStopsTheRetries()
    {
        Link link(controllerOptions());
        link.server.close();
        link.connect();
        // Waits for the gap between two attempts, so that the call below meets a pending retry and
        // not an open connection.
        QTRY_VERIFY_WITH_TIMEOUT(link.net.reconnectScheduled(), waitMs);

        link.net.disconnectFromQh();
        QVERIFY(!link.net.reconnectScheduled());
        // One empty text stands for one retry, so an unchanged count after 1200 ms means that none
        // was started.
        const int tries = link.errors.count(QString());
        QTest::qWait(4 * reconnectMs);
        QCOMPARE(link.errors.count(QString()), tries);
    }

    void stalledHandshakeIsAbortedAndRetried()
    {
        SimOptions options = controllerOptions();
        options.stallHandshake = true;
        Link link(options);
        // Set before connecting so that it applies from the first attempt; the server never
        // finishes the handshake, and this limit is what ends it.
        link.net.setHandshakeTimeout(400);
        link.connect();

        QTRY_VERIFY_WITH_TIMEOUT(link.connections >= 2, waitMs);
        // Connected must be followed directly by unconnected, without encryption in between; the
        // second connection awaited above is the retry.
        const int connected = link.states.indexOf(connConnected);
        QVERIFY(connected >= 0);
        QCOMPARE(link.states.value(connected + 1), int(connUnconnected));
        QVERIFY(!link.states.contains(connEncrypted));
    }

    void demoServerWithBuiltInCertificates()
    {
        Link link(controllerOptions(QStringLiteral("demo-server")));
        // As a destination the demo server is refused (its CA is not the
        // destination's) ...
        link.connect();
        QTRY_VERIFY_WITH_TIMEOUT(link.gone >= 1 && link.states.contains(connUnconnected), waitMs);
        QVERIFY(link.requests.isEmpty());
        // ... and as the demo server it is verified with the built-in demo CA
        // and accepts the built-in demo client certificate.
        link.net.connectToDemo(QStringLiteral("127.0.0.1"));
        QTRY_COMPARE_WITH_TIMEOUT(link.flushes, 1, waitMs);
        // An exact match also shows that the refused attempts before it added no events.
        QCOMPARE(link.events, fullTransfer);
    }
};

TARVO_TEST(NetLinkTest)
#include "net-link-test.moc"
