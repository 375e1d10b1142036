// Memory over an accelerated hour of updates: the controller simulator (in
// the same process, on loopback) streams light status, dimmer and room
// temperature updates at 50 per simulated second to a receiver that has
// finished its first transfer of the sample house. The clock is compressed:
// each simulated second's 50 updates go out as one batch as soon as the
// receiver has taken the previous one, and resident memory is sampled every
// simulated minute. Two receivers, each in its own child process of this
// program: the real MainWindow, and bare Qt (a shown QMainWindow and a
// QSslSocket with the client certificate that parses every document into a
// QDomDocument and drops it). Prints the growth after the first transfer of
// both and their ratio.
//
// Usage: tarvo-bench-soak [simulatedMinutes]
#include "app/tarvo-multi.h"
#include "bench-support.h"
#include "common/e2e-rig.h"
#include "core/frame-codec.h"
#include "core/helper.h"
#include "core/net-manager.h"
#include "core/run-folder.h"
#include "simulator/sim-server.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <functional>
#include <vector>

namespace {

// At 50 updates per simulated second, the default hour comes to 60 x 60 x 50 = 180000 updates for
// each receiver.
const int updatesPerSecond = 50;
// Limit for a single wait, not for the whole run: each call of waitFor starts a fresh clock.
const int waitMs = 30000;

// Turns the event loop until the condition holds. Simulator and receiver share this thread, so
// neither makes progress unless events are processed here. A condition that already holds returns
// true without processing anything.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > waitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Builds update / module / command and returns the innermost element. A QDomElement is a handle on
// the node inside doc, so attributes and children that the caller adds to it end up in the
// caller's document.
QDomElement newUpdate(QDomDocument &doc, const QString &moduleName, const QString &command)
{
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), moduleName);
    root.appendChild(module);
    QDomElement e = doc.createElement(command);
    module.appendChild(e);
    return e;
}

// A circuit's status (and for a dimmer its value) as the controller sends it.
QDomDocument lightUpdate(int lc_id, bool dimmer, int step)
{
    QDomDocument doc;
    QDomElement status = newUpdate(doc, QStringLiteral("light"), QStringLiteral("updateLightStatus"));
    QDomElement e = doc.createElement(QStringLiteral("circuit"));
    e.setAttribute(QStringLiteral("lc_id"), lc_id);
    if (dimmer) {
        e.setAttribute(QStringLiteral("type"), 2);
        // Cycles through 10 to 99, so step 95 gives 10 + 5 = 15, and two consecutive steps differ.
        e.setAttribute(QStringLiteral("dimmer_val"), 10 + step % 90);
    } else {
        e.setAttribute(QStringLiteral("type"), 1);
        // A plain circuit flips between 0 and 1 with each step, so each pass over the circuits
        // changes its state.
        e.setAttribute(QStringLiteral("status"), step % 2);
        e.setAttribute(QStringLiteral("prog_id"), 0);
    }
    status.appendChild(e);
    return doc;
}

QDomDocument tempUpdate(int room_id, int step)
{
    QDomDocument doc;
    QDomElement e = newUpdate(doc, QStringLiteral("temp"), QStringLiteral("updateTemp"));
    e.setAttribute(QStringLiteral("room_id"), room_id);
    // Runs from 180 to 239 and wraps: step 61 gives 181. The wheel offset stays 0, so the
    // temperature is the only value that moves.
    e.setAttribute(QStringLiteral("temp"), 180 + step % 60);
    e.setAttribute(QStringLiteral("wheel"), 0);
    return doc;
}

// Every element with the attribute under the named module of the settings.
QList<QDomElement> elementsWith(const SimServer &controller, const QString &moduleName, const QString &attribute)
{
    QList<QDomElement> found;
    for (const QDomDocument &doc : controller.house().settings()) {
        const QDomElement module = BenchSupport::moduleOf(doc);
        if (module.attribute(QStringLiteral("name")) != moduleName)
            continue;
        // The lambda calls itself, which needs a named std::function captured by reference; an
        // auto variable could not be used in its own initialiser.
        std::function<void(const QDomElement &)> walk = [&](const QDomElement &e) {
            if (e.hasAttribute(attribute))
                found << e;
            for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
                walk(child);
        };
        // The walk starts at the module element itself and goes depth first, so the matches come
        // out in document order.
        walk(module);
    }
    return found;
}

// The bare-Qt receiver: the handshake's requests, then every frame parsed
// into a document and dropped; counts the updates.
class BareReceiver : public QObject
{
public:
    // Only starts the connection: the TLS handshake and the transfer run later from the event
    // loop, so the caller has to wait for live.
    explicit BareReceiver(quint16 port)
    {
        const QString pki = RunFolder::sourceDir() + QStringLiteral("/simulator/pki/client/");
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(pki + QStringLiteral("cacert.pem")));
        // value(0) yields a null certificate when the file gives none, where indexing an empty
        // list would be out of range.
        tls.setLocalCertificate(QSslCertificate::fromPath(pki + QStringLiteral("cert.crt")).value(0));
        QFile key(pki + QStringLiteral("key.key"));
        key.open(QIODevice::ReadOnly);
        tls.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey, Helper::getP().toLocal8Bit()));
        // The socket has to hold the client certificate and key before connectToHostEncrypted, as
        // the handshake takes them from this configuration.
        socket.setSslConfiguration(tls);
        connect(&socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
                [this] { socket.ignoreSslErrors(); });
        // This request opens the exchange. The receiver writes just one more, when readFrames
        // meets the end of the settings.
        connect(&socket, &QSslSocket::encrypted, this,
                [this] { socket.write(FrameCodec::encode(QStringLiteral("<request><getDateTime type=\"0\"/></request>"))); });
        connect(&socket, &QSslSocket::readyRead, this, &BareReceiver::readFrames);
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    }

    // Turns true at the end of the first transfer and stays so; runSoak polls it before taking its
    // baseline.
    bool live = false;
    // Counts update documents from the start of the connection; runSoak sets it back to 0 after
    // the first transfer.
    qint64 received = 0;

private:
    void readFrames()
    {
        QString text;
        // One readyRead can stand for several frames, so the loop drains the socket until the
        // codec has no whole frame to give. The codec is a member, so its state lasts from one
        // call to the next.
        while (codec.read(&socket, &text) == FrameCodec::Frame) {
            QDomDocument doc;
            doc.setContent(text);
            const QDomElement root = doc.documentElement();
            // Only the settings document with a direct complete child ends the transfer. The other
            // settings documents are parsed like the rest and dropped at the end of the pass.
            if (root.tagName() == QLatin1String("settings")
                && !root.firstChildElement(QStringLiteral("complete")).isNull()) {
                socket.write(FrameCodec::encode(QStringLiteral("<request><settingsComplete type=\"0\"/></request>")));
                live = true;
            } else if (root.tagName() == QLatin1String("update")) {
                ++received;
            }
        }
    }

    QSslSocket socket;
    FrameCodec codec;
};

// Runs the soak with one receiver and prints its figures on one line.
int runSoak(int argc, char **argv, bool bare)
{
    qInstallMessageHandler(BenchSupport::countingHandler);
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and the lower bound turns that into one minute.
    const int minutes = std::max(1, std::atoi(argv[2]));
    const auto controller = E2eRig::startController();
    QList<QPair<int, bool>> circuits;
    for (const QDomElement &e : elementsWith(*controller, QStringLiteral("light"), QStringLiteral("lc_id"))) {
        // Other elements of the module may carry lc_id as well; the tag test keeps the circuits
        // alone, each paired with its dimmer flag.
        if (e.tagName() == QLatin1String("circuit"))
            circuits << qMakePair(e.attribute(QStringLiteral("lc_id")).toInt(), e.attribute(QStringLiteral("dimmer")) == QLatin1String("1"));
    }
    QList<int> rooms;
    for (const QDomElement &e : elementsWith(*controller, QStringLiteral("temp"), QStringLiteral("room_id"))) {
        if (e.tagName() == QLatin1String("room"))
            rooms << e.attribute(QStringLiteral("room_id")).toInt();
    }
    // The send loop takes step modulo both list sizes, so an empty list would divide by zero.
    if (circuits.isEmpty() || rooms.isEmpty()) {
        std::fprintf(stderr, "the house has no circuits or rooms\n");
        return 1;
    }

    QTemporaryDir run;
    // The working directory moves to the temporary folder before RunFolder::write, which is told
    // only the port, and before a receiver is built, so relative paths resolve there.
    QDir::setCurrent(run.path());
    RunFolder::write(controller->serverPort());
    BenchSupport::seedPictures(run.path());
    // Declared after the controller and the folder, so both receivers are destroyed while those
    // still exist.
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<BareReceiver> bareReceiver;
    qint64 clientReceived = 0;
    if (bare) {
        window = std::make_unique<QMainWindow>();
        window->show();
        bareReceiver = std::make_unique<BareReceiver>(controller->serverPort());
    } else {
        auto *client = new MainWindow;
        // The unique_ptr owns the window; client is kept beside it for access by the real type.
        window.reset(client);
        window->show();
        const NetManager *net = client->findChild<NetManager *>();
        QObject::connect(net, &NetManager::updateLightInfo, client, [&clientReceived] { ++clientReceived; });
        QObject::connect(net, &NetManager::updateTempInfo, client, [&clientReceived] { ++clientReceived; });
    }
    const auto ready = [&] {
        // The cast holds because window contains a MainWindow whenever bare is false.
        return bare ? bareReceiver->live : E2eRig::controlsEnabled(*static_cast<MainWindow *>(window.get()));
    };
    if (!waitFor(ready)) {
        std::fprintf(stderr, "the first transfer did not finish in %d ms\n", waitMs);
        return 1;
    }
    // Updates counted during the transfer would let the first waits end early by that number, so
    // the count starts again at 0.
    if (bare)
        bareReceiver->received = 0;
    else
        clientReceived = 0;
    const auto received = [&] { return bare ? bareReceiver->received : clientReceived; };
    // Work left over from the transfer is run off here, so that it falls into the baseline and not
    // into the growth.
    for (int i = 0; i < 20; ++i)
        BenchSupport::flush();

    const qint64 startKb = BenchSupport::residentKb();
    // The baseline is the first sample, so a run of 60 minutes ends with 61 entries, and entry 61
    // / 2 = 30 is the one after minute 30.
    std::vector<qint64> samples{startKb};
    qint64 sent = 0;
    QElapsedTimer wall;
    wall.start();
    for (int minute = 0; minute < minutes; ++minute) {
        for (int second = 0; second < 60; ++second) {
            for (int i = 0; i < updatesPerSecond; ++i, ++sent) {
                // Light and temperature updates alternate and share a step: sent 6 and sent 7 both
                // have step 3.
                const int step = int(sent / 2);
                if (sent % 2 == 0) {
                    const auto &circuit = circuits.at(step % circuits.size());
                    // The remainder picks the circuit and the quotient counts the passes. With 4
                    // circuits, step 9 is circuit 1 on pass 2, so a circuit's value moves on once
                    // per pass.
                    controller->broadcast(lightUpdate(circuit.first, circuit.second, step / circuits.size()));
                } else {
                    controller->broadcast(tempUpdate(rooms.at(step % rooms.size()), step / rooms.size()));
                }
            }
            // Both numbers are totals since the reset. Waiting here holds back the next batch, so
            // unsent data cannot pile up and count as memory growth.
            if (!waitFor([&] { return received() >= sent; })) {
                std::fprintf(stderr, "the client took %lld of %lld updates\n", static_cast<long long>(received()),
                             static_cast<long long>(sent));
                return 1;
            }
            BenchSupport::flush();
        }
        samples.push_back(BenchSupport::residentKb());
    }
    const double seconds = wall.nsecsElapsed() / 1e9;

    const qint64 endKb = samples.back();
    const qint64 peakKb = *std::max_element(samples.begin(), samples.end());
    // runChild reads these fields by position after splitting at single spaces, so a change in
    // their order or number has to be made there too.
    std::printf("SOAK %lld %lld %lld %lld %lld %.3f %lld %lld %lld\n", static_cast<long long>(startKb),
                static_cast<long long>(samples.at(samples.size() / 2)), static_cast<long long>(endKb),
                static_cast<long long>(peakKb), static_cast<long long>(sent), seconds,
                static_cast<long long>(circuits.size()), static_cast<long long>(rooms.size()),
                static_cast<long long>(BenchSupport::debugLines));
    return 0;
}

struct SoakFigures
{
    bool ok = false;
    double startMb = 0, halfMb = 0, endMb = 0, peakMb = 0, seconds = 0;
    qint64 sent = 0, circuits = 0, rooms = 0, debugLines = 0;
};

SoakFigures runChild(const QString &mode, int minutes)
{
    QProcess child;
    // The child's error messages pass straight through to this program's stderr, while its stdout
    // is captured for the figures.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {mode, QString::number(minutes)});
    // No time limit here; the child bounds each of its own waits by waitMs and exits with an error
    // when one runs out.
    child.waitForFinished(-1);
    SoakFigures f;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        // Other output, including the empty piece after the last newline, is skipped. Ten words
        // are the marker and nine figures, so the indexing below stays in range.
        if (w.value(0) != "SOAK" || w.size() < 10)
            continue;
        f.ok = true;
        f.startMb = w[1].toLongLong() / 1024.0;
        f.halfMb = w[2].toLongLong() / 1024.0;
        f.endMb = w[3].toLongLong() / 1024.0;
        f.peakMb = w[4].toLongLong() / 1024.0;
        f.sent = w[5].toLongLong();
        f.seconds = w[6].toDouble();
        f.circuits = w[7].toLongLong();
        f.rooms = w[8].toLongLong();
        f.debugLines = w[9].toLongLong();
    }
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before any application object exists; the child processes inherit it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
        qputenv("TARVO_SOURCE_DIR", TARVO_BENCH_SOURCE_ROOT);
    // Without the minutes argument a mode word falls through to the parent's path, where atoi
    // reads it as 0 and the run lasts one minute.
    if (argc > 2 && std::strcmp(argv[1], "--client") == 0)
        return runSoak(argc, argv, false);
    if (argc > 2 && std::strcmp(argv[1], "--bare") == 0)
        return runSoak(argc, argv, true);

    QCoreApplication app(argc, argv);
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    // The children run one after the other, so they do not compete for the processor.
    const SoakFigures client = runChild(QStringLiteral("--client"), minutes);
    const SoakFigures bare = runChild(QStringLiteral("--bare"), minutes);
    if (!client.ok || !bare.ok) {
        std::fprintf(stderr, "a soak run did not finish\n");
        return 1;
    }
    // Scales a shorter or longer run to one hour: 30 minutes give a factor of 2, so 0.4 MB of
    // growth is reported as 0.8.
    const double perHour = 60.0 / minutes;
    const double clientGrowth = (client.endMb - client.startMb) * perHour;
    const double bareGrowth = (bare.endMb - bare.startMb) * perHour;
    std::printf("soak: %d simulated minutes, %lld updates each (%d per simulated second; %lld circuits, %lld rooms)\n",
                minutes, static_cast<long long>(client.sent), updatesPerSecond, static_cast<long long>(client.circuits),
                static_cast<long long>(client.rooms));
    std::printf("%-10s %9s %9s %9s %9s %14s %12s\n", "", "start MB", "half MB", "end MB", "peak MB", "growth MB/h",
                "wall s");
    std::printf("%-10s %9.1f %9.1f %9.1f %9.1f %14.2f %12.1f\n", "client", client.startMb, client.halfMb,
                client.endMb, client.peakMb, clientGrowth, client.seconds);
    std::printf("%-10s %9.1f %9.1f %9.1f %9.1f %14.2f %12.1f\n", "bare Qt", bare.startMb, bare.halfMb, bare.endMb,
                bare.peakMb, bareGrowth, bare.seconds);
    // The ratio is printed as 0 when the bare receiver did not grow. The second half's growth is
    // the raw difference, not scaled to an hour, and a missed target leaves the exit code at 0.
    std::printf("growth ratio %.2f; client growth %.2f MB per hour (target < 1 MB: %s), second half %.2f MB\n",
                bareGrowth > 0 ? clientGrowth / bareGrowth : 0.0, clientGrowth, clientGrowth < 1.0 ? "met" : "MISSED",
                client.endMb - client.halfMb);
    std::printf("client debug lines formatted (not written): %lld\n", static_cast<long long>(client.debugLines));
    return 0;
}
