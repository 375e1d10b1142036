// tarvo-sim: the controller simulator. Serves the sample house over TLS to the
// panel client, optionally also as the demo server on a port of its own.
#include "simulator/sim-pairing-server.h"
#include "simulator/sim-server.h"
#include "simulator/sim-update-host.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTime>

#include <cstdio>

namespace {

// Qt calls this for each message once it is installed, so the log goes to stderr with the time and
// kind in front.
void logLine(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The order is that of QtMsgType, whose values index the array: Info is 4 and comes after
    // Fatal. Sorting the names by severity would mislabel messages.
    static const char *const kinds[] = {"Debug", "Warning", "Critical", "Fatal", "Info"};
    std::fprintf(stderr, "%s %s: %s\n", qPrintable(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))),
                 kinds[type], message.toLocal8Bit().constData());
    // Flushing after each line keeps the log complete up to a fatal message, after which Qt ends
    // the program.
    std::fflush(stderr);
}

// Reads kind[:n]: "mismatch:3" selects MismatchedLength for frame 3. On false the options may
// already be partly changed, so the caller must give them up, as main does by exiting.
bool parseBadFrame(const QString &text, SimOptions *options)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    const QString kind = parts.value(0);
    if (kind == QLatin1String("oversize"))
        options->badFrame = SimOptions::OversizeLength;
    else if (kind == QLatin1String("mismatch"))
        options->badFrame = SimOptions::MismatchedLength;
    else if (kind == QLatin1String("odd"))
        options->badFrame = SimOptions::OddLength;
    else
        return false;
    // Stays true when no number is given; badFrameAt then keeps the value it had in SimOptions.
    bool ok = true;
    if (parts.size() > 1)
        options->badFrameAt = parts.at(1).toInt(&ok);
    // Frames are counted from 1, so "odd:0" is refused, as is "odd:x", where toInt clears ok.
    return ok && options->badFrameAt > 0;
}

// Returns a server that is already listening, or null after logging the reason. The parent owns
// the server in both cases, so the caller has nothing to delete after a failure.
SimServer *startServer(const SimOptions &options, int port, const QString &what, QObject *parent)
{
    auto *server = new SimServer(options, parent);
    QString error;
    // Set-up comes before listen, so that no client can connect to a server that is not ready.
    if (!server->setUp(&error)) {
        qCritical().noquote() << what << ":" << error;
        return nullptr;
    }
    if (!server->listen(QHostAddress::Any, quint16(port))) {
        qCritical().noquote() << what << ": cannot listen on port" << port << ":" << server->errorString();
        return nullptr;
    }
    // The server is asked for its port because a requested port of 0 lets the system choose a free
    // one.
    qInfo().noquote() << what << "listening on port" << server->serverPort() << "house" << options.houseDir;
    return server;
}

} // namespace

int main(int argc, char *argv[])
{
    // Installed before the application object, so that messages logged while that is created take
    // this form too.
    qInstallMessageHandler(logLine);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvo-sim"));

    // The root is fixed when the program is built, so the default paths do not depend on the
    // folder it is started from.
    const QString root = QStringLiteral(TARVO_SIM_SOURCE_ROOT);
    const QString pki = root + QStringLiteral("/simulator/pki/");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Controller simulator for the Tarvo Panel client."));
    parser.addHelpOption();
    // Options with a fourth text have a default, which value() returns when the option is absent.
    // Those without a value name are plain switches, read below with isSet().
    const QList<QCommandLineOption> options = {
        {QStringLiteral("port"), QStringLiteral("Port of the controller link."), QStringLiteral("port"), QStringLiteral("4321")},
        {QStringLiteral("house"), QStringLiteral("Folder of the sample house."), QStringLiteral("dir"), root + QStringLiteral("/simulator/house")},
        {QStringLiteral("cert"), QStringLiteral("Controller certificate (PEM)."), QStringLiteral("file"), pki + QStringLiteral("controller/cert.crt")},
        {QStringLiteral("key"), QStringLiteral("Controller private key (PEM)."), QStringLiteral("file"), pki + QStringLiteral("controller/key.key")},
        {QStringLiteral("client-ca"), QStringLiteral("CA certificates that verify clients."), QStringLiteral("file"), pki + QStringLiteral("controller/cacert.pem")},
        {QStringLiteral("demo-port"), QStringLiteral("Also serve as the demo server on this port (0: no)."), QStringLiteral("port"), QStringLiteral("0")},
        {QStringLiteral("demo-house"), QStringLiteral("Folder of the demo server's house."), QStringLiteral("dir"), root + QStringLiteral("/simulator/house")},
        {QStringLiteral("demo-pki"), QStringLiteral("Folder with the demo server's cert.crt, key.key, cacert.pem."), QStringLiteral("dir"), pki + QStringLiteral("demo-server")},
        {QStringLiteral("pairing-port"), QStringLiteral("Also serve the plain pairing port on this port, issuing client certificates of the test CA (0: no)."), QStringLiteral("port"), QStringLiteral("0")},
        {QStringLiteral("issuer"), QStringLiteral("Folder with the cacert.pem and cakey.pem that issue paired clients' certificates."), QStringLiteral("dir"), pki + QStringLiteral("issuer")},
        {QStringLiteral("update-port"), QStringLiteral("Also serve the program's update manifest over HTTP on this port (0: no)."), QStringLiteral("port"), QStringLiteral("0")},
        {QStringLiteral("update-version"), QStringLiteral("Program version the update manifest announces, ten times the version (empty: none)."), QStringLiteral("n"), QStringLiteral("20")},
        {QStringLiteral("server-version"), QStringLiteral("Protocol version announced."), QStringLiteral("n"), QStringLiteral("20")},
        {QStringLiteral("tick"), QStringLiteral("Seconds between time updates (0: none)."), QStringLiteral("s"), QStringLiteral("60")},
        {QStringLiteral("clock"), QStringLiteral("Start the controller's clock at this time of today (hh:mm), or at a date and time (yyyy-MM-ddThh:mm)."), QStringLiteral("time")},
        {QStringLiteral("live"), QStringLiteral("Seconds between changes the house makes on its own, such as a light switched (0: none)."), QStringLiteral("s"), QStringLiteral("20")},
        {QStringLiteral("stream"), QStringLiteral("Send the house's changes at n documents per second (0: no stream)."), QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("grow"), QStringLiteral("Grow the house to n circuits and rooms for load tests (0: as it is)."), QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("grow-floors"), QStringLiteral("Number of floors of the grown house."), QStringLiteral("n"), QStringLiteral("4")},
        {QStringLiteral("grow-rules"), QStringLiteral("Grow the house to n timed rules, n/2 logic rules and n/4 wall-panel functions for load tests (0: as they are)."), QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("split"), QStringLiteral("Fault: write frames in pieces of n bytes."), QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("coalesce"), QStringLiteral("Fault: send the settings batch in one write.")},
        {QStringLiteral("bad-frame"), QStringLiteral("Fault: send frame number n (default 1) with a bad length: oversize, mismatch or odd."), QStringLiteral("kind[:n]")},
        {QStringLiteral("drop-after"), QStringLiteral("Fault: close the link after n frames."), QStringLiteral("n"), QStringLiteral("-1")},
        {QStringLiteral("stall-handshake"), QStringLiteral("Fault: accept connections but never start TLS.")},
        {QStringLiteral("reply-delay"), QStringLiteral("Fault: answer every request n milliseconds late, as over a slow link or from a busy controller."), QStringLiteral("ms"), QStringLiteral("0")},
        {QStringLiteral("unanswered"), QStringLiteral("Fault: leave the next n requests with this command unanswered, as a controller that refuses a change without a word (repeatable; n defaults to 1)."), QStringLiteral("command[:n]")},
        {QStringLiteral("device-circuit-update"), QStringLiteral("Follow a device's save of a dimmer's or RGB circuit's switching mode with the circuit's update.")},
        {QStringLiteral("login"), QStringLiteral("Who logs in: device (each client device's PIN mode decides), pin (a PIN on every device) or user (user name and password)."), QStringLiteral("mode"), QStringLiteral("device")},
    };
    parser.addOptions(options);
    // For --help, or for an option it does not know, process() ends the program itself, so the
    // code below sees only options that were accepted.
    parser.process(app);

    SimOptions sim;
    sim.houseDir = parser.value(QStringLiteral("house"));
    sim.certFile = parser.value(QStringLiteral("cert"));
    sim.keyFile = parser.value(QStringLiteral("key"));
    sim.clientCaFile = parser.value(QStringLiteral("client-ca"));
    sim.serverVersion = parser.value(QStringLiteral("server-version")).toInt();
    // Given in seconds and kept in milliseconds: 60 becomes 60000. Text that is not a number reads
    // as 0, which turns the updates off.
    sim.tickIntervalMs = parser.value(QStringLiteral("tick")).toInt() * 1000;
    if (parser.isSet(QStringLiteral("clock"))) {
        const QString clock = parser.value(QStringLiteral("clock"));
        const QTime time = QTime::fromString(clock, QStringLiteral("hh:mm"));
        // "07:30" is valid as hh:mm and means that time today. A text with a date in it fails that
        // format and is read as an ISO date and time.
        sim.clockStart = time.isValid() ? QDateTime(QDate::currentDate(), time)
                                        : QDateTime::fromString(clock, Qt::ISODate);
        if (!sim.clockStart.isValid()) {
            std::fprintf(stderr, "tarvo-sim: --clock wants hh:mm or yyyy-MM-ddThh:mm, not %s\n", qPrintable(clock));
            // Exit code 2 marks an option value that cannot be used; a server that fails to start
            // ends with 1.
            return 2;
        }
    }
    sim.liveIntervalMs = parser.value(QStringLiteral("live")).toInt() * 1000;
    sim.streamRate = parser.value(QStringLiteral("stream")).toInt();
    sim.growActors = parser.value(QStringLiteral("grow")).toInt();
    sim.growFloors = parser.value(QStringLiteral("grow-floors")).toInt();
    sim.growRules = parser.value(QStringLiteral("grow-rules")).toInt();
    sim.splitBytes = parser.value(QStringLiteral("split")).toInt();
    sim.coalesce = parser.isSet(QStringLiteral("coalesce"));
    sim.dropAfterFrames = parser.value(QStringLiteral("drop-after")).toInt();
    sim.stallHandshake = parser.isSet(QStringLiteral("stall-handshake"));
    sim.deviceCircuitUpdate = parser.isSet(QStringLiteral("device-circuit-update"));
    // A negative delay counts as none.
    sim.replyDelayMs = qMax(0, parser.value(QStringLiteral("reply-delay")).toInt());
    for (const QString &unanswered : parser.values(QStringLiteral("unanswered"))) {
        const QString command = unanswered.section(QLatin1Char(':'), 0, 0);
        // This takes everything after the first colon, so "save:2:3" leaves "2:3", which toInt
        // reads as 0, and the check below refuses it.
        const QString count = unanswered.section(QLatin1Char(':'), 1);
        const int n = count.isEmpty() ? 1 : count.toInt();
        if (command.isEmpty() || n <= 0) {
            std::fprintf(stderr, "tarvo-sim: --unanswered wants command[:n], not %s\n", qPrintable(unanswered));
            return 2;
        }
        // Repeated options for one command add up: "save:2" and "save" together leave three
        // requests unanswered.
        sim.leaveUnanswered[command] += n;
    }
    // The position in this list is the stored mode: device 0, pin 1, user 2. Reordering it would
    // change what loginMode means to the server. Other text gives -1 and is refused.
    const QStringList loginModes = {QStringLiteral("device"), QStringLiteral("pin"), QStringLiteral("user")};
    sim.loginMode = loginModes.indexOf(parser.value(QStringLiteral("login")));
    if (sim.loginMode < 0) {
        std::fprintf(stderr, "bad --login value\n");
        return 2;
    }
    // isSet has to be tested first, since an absent option has no known kind and would be refused
    // as a bad value.
    if (parser.isSet(QStringLiteral("bad-frame")) && !parseBadFrame(parser.value(QStringLiteral("bad-frame")), &sim)) {
        std::fprintf(stderr, "bad --bad-frame value\n");
        return 2;
    }

    // The controller is started first, and it is needed in any case: the pairing server below is
    // registered with it.
    SimServer *controller = startServer(sim, parser.value(QStringLiteral("port")).toInt(), QStringLiteral("controller"), &app);
    if (!controller)
        return 1;
    const int demoPort = parser.value(QStringLiteral("demo-port")).toInt();
    if (demoPort > 0) {
        // Copied after every option is read, so the demo server has the same clock, faults and
        // growth as the controller. Only the house, the certificate files and the demoServer flag
        // differ.
        SimOptions demo = sim;
        const QDir demoPki(parser.value(QStringLiteral("demo-pki")));
        demo.houseDir = parser.value(QStringLiteral("demo-house"));
        demo.certFile = demoPki.filePath(QStringLiteral("cert.crt"));
        demo.keyFile = demoPki.filePath(QStringLiteral("key.key"));
        demo.clientCaFile = demoPki.filePath(QStringLiteral("cacert.pem"));
        demo.demoServer = true;
        // The pointer is only tested, not kept: the application object owns the server and keeps
        // it alive.
        if (!startServer(demo, demoPort, QStringLiteral("demo server"), &app))
            return 1;
    }
    const int pairingPort = parser.value(QStringLiteral("pairing-port")).toInt();
    if (pairingPort > 0) {
        SimPairingServer::Options pairing;
        pairing.issuerDir = parser.value(QStringLiteral("issuer"));
        // Pairing uses the controller's house, not the demo server's.
        pairing.houseDir = sim.houseDir;
        pairing.controllerPort = parser.value(QStringLiteral("port")).toInt();
        auto *server = new SimPairingServer(pairing, &app);
        // Done before listen, so that the controller knows the pairing server before any client
        // can reach it.
        controller->listDevicesPairedBy(server);
        if (!server->listen(QHostAddress::Any, quint16(pairingPort))) {
            qCritical().noquote() << "pairing port: cannot listen on port" << pairingPort;
            return 1;
        }
        qInfo().noquote() << "pairing port listening on port" << pairingPort;
    }
    const int updatePort = parser.value(QStringLiteral("update-port")).toInt();
    if (updatePort > 0) {
        // The version is passed on as text, so an empty one stays distinct from 0.
        auto *host = new SimUpdateHost(parser.value(QStringLiteral("update-version")), &app);
        // Bound to the local host, so only programs on this machine reach it; the other servers
        // listen on every address.
        if (!host->listen(QHostAddress::LocalHost, quint16(updatePort))) {
            qCritical().noquote() << "update host: cannot listen on port" << updatePort;
            return 1;
        }
        qInfo().noquote() << "update host listening on port" << updatePort;
    }
    // Connections are handled only while this event loop runs. On return, app's destructor deletes
    // the servers, which are its children.
    return app.exec();
}
