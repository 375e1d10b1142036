// The whole settings batch of a large house on the receiving side: frame
// decoding, dispatch and the model apply of the real main window (floors,
// rooms, circuits and their icons, the heating records and icons), beside a
// bare QXmlStreamReader pass over the same documents. The house is the
// sample house grown by the simulator to a number of actors (light circuits
// and heated rooms) over a number of floors. The apply ends at the models:
// the views are built by the first-floor benchmark's path.
//
// Usage: tarvo-bench-settings [rounds] [actors] [floors]
#include "app/tarvo-multi.h"
#include "bench-support.h"
#include "core/frame-codec.h"
#include "core/net-manager.h"
#include "core/run-folder.h"
#include "simulator/sim-house.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Decodes the frames into a fresh main window's link, which dispatches every
// document to the models the domains connected: milliseconds.
double clientRound(const QByteArray &wire, int documents)
{
    MainWindow window;
    NetManager *net = window.parts().net;
    int dispatched = 0;
    QObject::connect(net, &NetManager::settingsLightConfig, [&dispatched] { ++dispatched; });
    QBuffer device;
    device.setData(wire);
    device.open(QIODevice::ReadOnly);
    FrameCodec codec;
    QString text;
    QElapsedTimer clock;
    clock.start();
    int frames = 0;
    // Each text handed on as the link hands it on.
    while (codec.read(&device, &text) == FrameCodec::Frame) {
        net->parseData(std::move(text));
        ++frames;
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    return frames == documents && dispatched > 0 ? ms : -1;
}

// The same frames decoded and dispatched with nothing connected: the link's
// own share of the client's figure.
double linkRound(const QByteArray &wire)
{
    NetManager net(nullptr, 0);
    QBuffer device;
    device.setData(wire);
    device.open(QIODevice::ReadOnly);
    FrameCodec codec;
    QString text;
    QElapsedTimer clock;
    clock.start();
    while (codec.read(&device, &text) == FrameCodec::Frame)
        net.parseData(std::move(text));
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
        qputenv("TARVO_SOURCE_DIR", TARVO_BENCH_SOURCE_ROOT);
    qInstallMessageHandler(BenchSupport::countingHandler);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int actors = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5000;
    const int floors = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;

    SimHouse house;
    QString error;
    if (!house.load(RunFolder::sourceDir() + QStringLiteral("/simulator/house"), &error)
        || !house.grow(actors, floors, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // As the simulator sends them.
    QStringList documents;
    QByteArray wire;
    for (const QDomDocument &doc : house.settings()) {
        documents.append(doc.toString(1));
        wire += FrameCodec::encode(documents.last());
    }

    QTemporaryDir run;
    QDir::setCurrent(run.path());
    RunFolder::write(0);
    BenchSupport::seedPictures(run.path());

    // A first round of each warms the caches.
    clientRound(wire, documents.size());
    linkRound(wire);
    std::vector<double> clientMs, linkMs, parseMs, domMs;
    qint64 tokens = 0;
    const qint64 linesBefore = BenchSupport::debugLines;
    for (int round = 0; round < rounds; ++round) {
        const double client = clientRound(wire, documents.size());
        if (client < 0) {
            std::fprintf(stderr, "the batch was not dispatched whole\n");
            return 1;
        }
        clientMs.push_back(client);
        linkMs.push_back(linkRound(wire));
        parseMs.push_back(BenchSupport::streamPassMs(documents, &tokens));
        domMs.push_back(BenchSupport::domParseMs(documents));
    }

    const double client = BenchSupport::median(clientMs);
    const double link = BenchSupport::median(linkMs);
    const double parse = BenchSupport::median(parseMs);
    const double ratio = client / parse;
    std::printf("settings batch, sample house grown to %d actors over %d floors (%d documents, %.2f MB on the wire, "
                "%lld elements and attributes), %d rounds (medians)\n",
                actors, floors, int(documents.size()), wire.size() / (1024.0 * 1024.0),
                static_cast<long long>(tokens), rounds);
    std::printf("  decode + dispatch + model apply (MainWindow) %9.2f ms\n", client);
    std::printf("    of which decode + dispatch (NetManager)     %9.2f ms\n", link);
    std::printf("  bare Qt: QXmlStreamReader pass                %9.2f ms\n", parse);
    std::printf("  ratio %.2f  (target <= 1.5: %s)\n", ratio, ratio <= 1.5 ? "met" : "MISSED");
    const double dom = BenchSupport::median(domMs);
    std::printf("  bare Qt: QDomDocument parse                   %9.2f ms (%.2f of the stream pass), ratio to it %.2f\n",
                dom, dom / parse, client / dom);
    std::printf("debug lines formatted (not written) per round: %lld\n",
                static_cast<long long>((BenchSupport::debugLines - linesBefore) / rounds));
    return 0;
}
