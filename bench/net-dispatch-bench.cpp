// Throughput of the controller link's receive path: frame decoding plus the
// dispatch of every document to its signal, beside a bare QXmlStreamReader
// pass over the same documents. The installation is generated: thousands of
// circuits, icons and rooms over several floors, followed by a stream of
// status updates.
//
// Usage: tarvo-bench-net [floors] [roomsPerFloor] [circuitsPerRoom] [updates] [rounds]
#include "core/frame-codec.h"
#include "core/net-manager.h"

#include <QApplication>
#include <QBuffer>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// Both members hold the same content in the same order: wire is the encoded frames of documents,
// joined end to end. The link pass reads wire, the bare pass reads documents, and the size of
// documents is the number of dispatches each round must reach.
struct Installation
{
    QStringList documents;
    QByteArray wire;
};

// Builds the shared envelope, a root element holding one named module element, and lets fill
// append the payload beneath it. fill runs before the function returns, so callers may capture
// their locals by reference.
QString moduleDoc(const QString &root, const QString &module, const std::function<void(QDomDocument &, QDomElement &)> &fill)
{
    QDomDocument doc;
    QDomElement rootElement = doc.createElement(root);
    doc.appendChild(rootElement);
    QDomElement moduleElement = doc.createElement(QStringLiteral("module"));
    moduleElement.setAttribute(QStringLiteral("name"), module);
    rootElement.appendChild(moduleElement);
    fill(doc, moduleElement);
    return doc.toString(1);
}

// Emits four settings documents (floors, rooms, light circuits, temperature icons) and then one
// document per update. The defaults 4, 25, 40 and 20000 give 100 rooms, 4000 circuits and 20004
// documents. Ids start at 1 and refer to each other across documents, so the loops must agree on
// how rooms and circuits are spread.
Installation generate(int floors, int roomsPerFloor, int circuitsPerRoom, int updates)
{
    Installation house;
    house.documents << moduleDoc(QStringLiteral("settings"), QStringLiteral("floorMgr"), [&](QDomDocument &doc, QDomElement &module) {
        QDomElement list = doc.createElement(QStringLiteral("floorsConfig"));
        module.appendChild(list);
        for (int f = 1; f <= floors; ++f) {
            QDomElement floor = doc.createElement(QStringLiteral("floor"));
            floor.setAttribute(QStringLiteral("f_id"), f);
            floor.setAttribute(QStringLiteral("name"), QStringLiteral("Piętro %1").arg(f));
            list.appendChild(floor);
        }
    });
    house.documents << moduleDoc(QStringLiteral("settings"), QStringLiteral("roomMgr"), [&](QDomDocument &doc, QDomElement &module) {
        QDomElement list = doc.createElement(QStringLiteral("roomsConfig"));
        module.appendChild(list);
        for (int r = 1; r <= floors * roomsPerFloor; ++r) {
            QDomElement room = doc.createElement(QStringLiteral("room"));
            room.setAttribute(QStringLiteral("room_id"), r);
            // The Polish letters and the dash keep the documents from being plain ASCII, so
            // decoding meets wider characters too.
            room.setAttribute(QStringLiteral("name"), QStringLiteral("Pokój %1 – łazienka żółta").arg(r));
            // Rooms fill the floors in consecutive blocks. With 25 rooms per floor, room 25 gives
            // 1 + 24 / 25 = 1 and room 26 gives 1 + 25 / 25 = 2; without the -1, room 25 would
            // land on floor 2.
            room.setAttribute(QStringLiteral("f_id"), 1 + (r - 1) / roomsPerFloor);
            list.appendChild(room);
        }
    });
    const int circuits = floors * roomsPerFloor * circuitsPerRoom;
    house.documents << moduleDoc(QStringLiteral("settings"), QStringLiteral("light"), [&](QDomDocument &doc, QDomElement &module) {
        QDomElement config = doc.createElement(QStringLiteral("circuitsConfig"));
        module.appendChild(config);
        QDomElement list = doc.createElement(QStringLiteral("circuits"));
        QDomElement icons = doc.createElement(QStringLiteral("icons"));
        config.appendChild(list);
        config.appendChild(icons);
        for (int c = 1; c <= circuits; ++c) {
            // The same block rule as for rooms: with 40 circuits per room, circuit 40 belongs to
            // room 1 and circuit 41 to room 2.
            const int room = 1 + (c - 1) / circuitsPerRoom;
            QDomElement circuit = doc.createElement(QStringLiteral("circuit"));
            circuit.setAttribute(QStringLiteral("lc_id"), c);
            circuit.setAttribute(QStringLiteral("lc_type"), 1);
            circuit.setAttribute(QStringLiteral("room_id"), room);
            circuit.setAttribute(QStringLiteral("status"), c % 2);
            circuit.setAttribute(QStringLiteral("dimmer"), c % 3 == 0 ? 1 : 0);
            circuit.setAttribute(QStringLiteral("dimmer_val"), c % 100);
            circuit.setAttribute(QStringLiteral("name"), QStringLiteral("Obwód %1").arg(c));
            list.appendChild(circuit);
            QDomElement icon = doc.createElement(QStringLiteral("icon"));
            icon.setAttribute(QStringLiteral("icon_id"), c);
            icon.setAttribute(QStringLiteral("lc_id"), c);
            // The multipliers scatter the icons repeatably, and the remainders keep x below 1900
            // and y below 1000. Circuit 52 gives 1924 % 1900 = 24 and 2756 % 1000 = 756.
            icon.setAttribute(QStringLiteral("x"), (c * 37) % 1900);
            icon.setAttribute(QStringLiteral("y"), (c * 53) % 1000);
            icon.setAttribute(QStringLiteral("scale_x"), 100);
            icon.setAttribute(QStringLiteral("scale_y"), 100);
            // Derived from the room, so that the icon's floor matches the one roomsConfig gives
            // that room: circuit 1001 is in room 26, hence on floor 2.
            icon.setAttribute(QStringLiteral("f_id"), 1 + (room - 1) / roomsPerFloor);
            icon.setAttribute(QStringLiteral("eid"), 1);
            icons.appendChild(icon);
        }
    });
    house.documents << moduleDoc(QStringLiteral("settings"), QStringLiteral("temp"), [&](QDomDocument &doc, QDomElement &module) {
        QDomElement list = doc.createElement(QStringLiteral("tempIconsConfig"));
        module.appendChild(list);
        for (int r = 1; r <= floors * roomsPerFloor; ++r) {
            QDomElement icon = doc.createElement(QStringLiteral("icon"));
            icon.setAttribute(QStringLiteral("room_id"), r);
            icon.setAttribute(QStringLiteral("icon_id"), r);
            icon.setAttribute(QStringLiteral("x"), (r * 91) % 1900);
            icon.setAttribute(QStringLiteral("y"), (r * 17) % 1000);
            icon.setAttribute(QStringLiteral("other"), QStringLiteral("1x2x3x4"));
            list.appendChild(icon);
        }
    });
    // Every update is a document of its own and so becomes a separate frame; the small frames far
    // outnumber the four large ones at the default sizes.
    for (int u = 0; u < updates; ++u) {
        house.documents << moduleDoc(QStringLiteral("update"), QStringLiteral("light"), [&](QDomDocument &doc, QDomElement &module) {
            QDomElement status = doc.createElement(QStringLiteral("updateLightStatus"));
            module.appendChild(status);
            QDomElement circuit = doc.createElement(QStringLiteral("circuit"));
            circuit.setAttribute(QStringLiteral("type"), 1);
            // Walks through the circuits and wraps around: with 4000 of them, update 3999
            // addresses circuit 4000 and update 4000 returns to circuit 1. On the first pass u % 2
            // is the opposite of the c % 2 status the circuit was configured with.
            circuit.setAttribute(QStringLiteral("lc_id"), 1 + u % circuits);
            circuit.setAttribute(QStringLiteral("status"), u % 2);
            status.appendChild(circuit);
        });
    }
    // qAsConst makes the loop use the const iterators, which cannot detach the list.
    for (const QString &text : qAsConst(house.documents))
        house.wire += FrameCodec::encode(text);
    return house;
}

// Converts bytes to units of 1024 * 1024 and nanoseconds to seconds: 10485760 bytes in 50000000 ns
// are 10 / 0.05 = 200. A time of zero or less yields 0 instead of a division by zero.
double megabytesPerSecond(qint64 bytes, qint64 nsecs)
{
    return nsecs > 0 ? double(bytes) / (1024.0 * 1024.0) / (double(nsecs) / 1e9) : 0.0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no window is shown
    QApplication app(argc, argv);
    // With the category's debug level off, qCDebug statements in it are skipped before their text
    // is built, which keeps logging cost out of the timings.
    QLoggingCategory::setFilterRules(QStringLiteral("tarvo.net.debug=false"));
    const QStringList args = app.arguments();
    // The fallback covers only a missing argument; text that is not a number becomes 0 through
    // toInt().
    const auto arg = [&args](int i, int fallback) { return args.size() > i ? args.at(i).toInt() : fallback; };
    const int floors = arg(1, 4);
    const int roomsPerFloor = arg(2, 25);
    const int circuitsPerRoom = arg(3, 40);
    const int updates = arg(4, 20000);
    // At least one round must run, or the best times below would still be -1 when the rates are
    // computed.
    const int rounds = qMax(1, arg(5, 5));

    const Installation house = generate(floors, roomsPerFloor, circuitsPerRoom, updates);
    std::printf("installation: %d floors, %d rooms, %d circuits and icons, %d updates\n", floors,
                floors * roomsPerFloor, floors * roomsPerFloor * circuitsPerRoom, updates);
    std::printf("wire: %d frames, %.2f MB\n", house.documents.size(), house.wire.size() / (1024.0 * 1024.0));

    NetManager net(nullptr, 0);
    qint64 dispatched = 0;
    // One connection for each kind of document generate() produces. The handlers only count, so no
    // model work enters the figure. A new kind of document needs its signal connected here as
    // well, otherwise the count check below ends the run.
    QObject::connect(&net, &NetManager::settingsLightConfig, [&dispatched](const QDomNode &) { ++dispatched; });
    QObject::connect(&net, &NetManager::settingsFloorsConfig, [&dispatched](const QDomNode &) { ++dispatched; });
    QObject::connect(&net, &NetManager::settingsRoomsConfig, [&dispatched](const QDomNode &) { ++dispatched; });
    QObject::connect(&net, &NetManager::settingsTempConfig, [&dispatched](const QDomNode &) { ++dispatched; });
    QObject::connect(&net, &NetManager::updateLightInfo, [&dispatched](const QDomNode &) { ++dispatched; });

    // -1 marks that no round has been timed yet.
    qint64 bestLink = -1;
    qint64 bestBare = -1;
    for (int round = 0; round < rounds; ++round) {
        // The check after the loop compares the count of a single round, so it starts again from
        // zero.
        dispatched = 0;
        QBuffer device;
        // QBuffer takes new data only while closed, hence setData before open. A new buffer and
        // codec each round start at the first byte with no decoder state left over, and their
        // setup stays outside the timer.
        device.setData(house.wire);
        device.open(QIODevice::ReadOnly);
        FrameCodec codec;
        QElapsedTimer timer;
        timer.start();
        QString text;
        // Any result other than Frame ends the loop, whether the data ran out or a frame could not
        // be read; the dispatch count tells the two apart.
        while (codec.read(&device, &text) == FrameCodec::Frame)
            net.parseData(text);
        const qint64 link = timer.nsecsElapsed();
        // Demands exactly one signal per document, so a round that stopped early or dropped
        // documents never yields a time.
        if (dispatched != house.documents.size()) {
            std::fprintf(stderr, "dispatched %lld of %d documents\n", dispatched, house.documents.size());
            return 1;
        }

        timer.restart();
        qint64 tokens = 0;
        // Reads the texts already held as QString, so this pass carries no frame decoding at all.
        for (const QString &doc : house.documents) {
            QXmlStreamReader reader(doc);
            while (!reader.atEnd()) {
                reader.readNext();
                ++tokens;
            }
        }
        const qint64 bare = timer.nsecsElapsed();
        // Using the token count gives the pass a visible result, and zero would mean that nothing
        // was read.
        if (tokens == 0)
            return 1;
        // Keeps the shortest time, the round least disturbed by other load on the machine.
        bestLink = bestLink < 0 ? link : qMin(bestLink, link);
        bestBare = bestBare < 0 ? bare : qMin(bestBare, bare);
    }

    // Both rates divide the same wire size, so their ratio is simply bestBare / bestLink: 0.5
    // means that decoding and dispatch take twice as long as the bare pass.
    const double linkRate = megabytesPerSecond(house.wire.size(), bestLink);
    const double bareRate = megabytesPerSecond(house.wire.size(), bestBare);
    std::printf("decode + dispatch (NetManager): %8.1f MB/s  (%.1f ms, best of %d)\n", linkRate, bestLink / 1e6, rounds);
    std::printf("bare QXmlStreamReader pass:     %8.1f MB/s  (%.1f ms, best of %d)\n", bareRate, bestBare / 1e6, rounds);
    std::printf("ratio decode+dispatch / bare:   %8.2f\n", bareRate > 0 ? linkRate / bareRate : 0.0);
    return 0;
}
