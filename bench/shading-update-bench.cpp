// Per-update cost of the blind layer: "jalo" update documents (a blind
// starts or stops moving) go from the controller link's signal through
// JaloMgr and JaloView to a repainted main plan. The installation is
// generated: one 2000 x 1500 floor with N blinds, one icon each, in a
// 1280 x 800 view; every other update starts a blind moving (its overlay
// blinks), the next one stops it.
//
// Usage: tarvo-bench-shading [blinds] [updatesPerRound] [rounds]
#include "bench-support.h"
#include "core/helper.h"
#include "core/icon-types.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/main-view.h"
#include "heating/room-mgr.h"
#include "shading/jalo-mgr.h"
#include "shading/jalo-view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace BenchSupport;

namespace {

// The floor picture, the icon positions and the f_id of the icons all use these two constants, so
// they stay in step.
const QSize floorSize(2000, 1500);
const int floorId = 1;

// Writes one floor picture and an icon for each of five states: 96 pixels square for states 0 to
// 2, 48 for 3 and 4. Hues 60 degrees apart give every state its own colour. The files must be in
// place before anything is drawn from them.
void writePictures(const QTemporaryDir &dir)
{
    QImage floor(floorSize, QImage::Format_RGB32);
    floor.fill(Qt::darkGreen);
    floor.save(dir.filePath(QStringLiteral("1-%1.jpg").arg(floorId)), "JPG", 90);
    for (int state = 0; state < 5; ++state) {
        QImage icon(state < 3 ? QSize(96, 96) : QSize(48, 48), QImage::Format_ARGB32);
        icon.fill(QColor::fromHsv(state * 60, 200, 200));
        icon.save(dir.filePath(Helper::iconKey(IconBlind, 1, state, 100, 100) + QStringLiteral(".png")));
    }
}

// Gives every blind exactly one icon carrying the same id. All blinds begin with status 0, work 0
// and open_percent 100, values that none of the later updates send.
QString jaloConfig(int blinds)
{
    QString xml = QStringLiteral("<settings><module name=\"jalo\"><jaloConfig><jalos>");
    for (int j = 1; j <= blinds; ++j)
        xml += QStringLiteral("<jalo j_id=\"%1\" status=\"0\" work=\"0\" name=\"Roleta %1\" open_percent=\"100\"/>").arg(j);
    xml += QStringLiteral("</jalos><icons>");
    // Subtracting 96, the larger icon size, keeps each icon wholly on the floor. Blind 52 lands at
    // x = 1924 % 1904 = 20 and y = 2756 % 1404 = 1352. The first arg() fills both places marked
    // %1.
    for (int j = 1; j <= blinds; ++j)
        xml += QStringLiteral("<icon icon_id=\"%1\" j_id=\"%1\" x=\"%2\" y=\"%3\" scale_x=\"100\" scale_y=\"100\""
                              " angle=\"0\" f_id=\"%4\" eid=\"1\"/>")
                   .arg(j)
                   .arg((j * 37) % (floorSize.width() - 96))
                   .arg((j * 53) % (floorSize.height() - 96))
                   .arg(floorId);
    return xml + QStringLiteral("</icons></jaloConfig></module></settings>");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no window is shown
    qInstallMessageHandler(countingHandler);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto arg = [&args](int i, int fallback) { return args.size() > i ? args.at(i).toInt() : fallback; };
    const int blinds = qMax(1, arg(1, 1000));
    const int updates = qMax(1, arg(2, 200));
    const int rounds = qMax(1, arg(3, 15));

    // QTemporaryDir deletes its folder when destroyed. Declared ahead of the views and managers,
    // it outlives them.
    QTemporaryDir pictureDir;
    if (!pictureDir.isValid()) {
        std::fprintf(stderr, "no temporary folder for the pictures\n");
        return 1;
    }
    writePictures(pictureDir);
    Singleton *s = Singleton::getInstance();
    // path() ends without a separator, so one is added. These shared settings are made before the
    // view objects are constructed.
    s->destGeneratedDir = pictureDir.path() + QLatin1Char('/');
    s->pixelRatio = 1;

    NetManager net(nullptr, 0);
    MGraphicsView view;
    FloorMgr floorMgr;
    MainView mainView(nullptr, &view, &floorMgr);
    view.resize(1280, 800);
    // Shows the view and handles the resulting events now, so that window setup does not fall into
    // the build time.
    view.show();
    QCoreApplication::processEvents();
    RoomMgr roomMgr(nullptr, &floorMgr);
    JaloMgr jaloMgr(nullptr);
    JaloView jaloView(nullptr, &mainView, &roomMgr, &jaloMgr);
    // The signals are emitted by hand below, so neither frame decoding nor parseData() is part of
    // the figures.
    QObject::connect(&net, &NetManager::settingsJaloConfig, &jaloMgr, &JaloMgr::settingsJaloConfig);
    QObject::connect(&net, &NetManager::updateJaloInfo, &jaloMgr, &JaloMgr::updateJaloInfo);

    showOneFloor(floorMgr, mainView, floorId);

    QDomDocument config;
    config.setContent(jaloConfig(blinds));
    QElapsedTimer build;
    build.start();
    // The connection is direct within this thread, so JaloMgr has taken in the whole configuration
    // when emit returns. Only then is the view told to build from it.
    emit net.settingsJaloConfig(moduleOf(config).firstChild());
    jaloView.settingsJaloReady();
    const double buildMs = build.nsecsElapsed() / 1e6;
    // Works off the repaint left by the build; otherwise the first round would pay for it. buildMs
    // was taken before this and leaves it out.
    flush();

    std::vector<double> perUpdateUs;
    for (int round = 0; round < rounds; ++round) {
        // All documents of a round are parsed before its timer starts, so XML parsing is not
        // counted.
        std::vector<QDomDocument> docs;
        for (int u = 0; u < updates; ++u) {
            // Scatters the updates over the blinds: with 1000 of them, round 1 and u = 1 give 1 +
            // 8050 % 1000 = 51. As 7919 is prime, a round repeats no blind while updates do not
            // exceed blinds and blinds is no multiple of 7919.
            const int j_id = 1 + (u * 7919 + round * 131) % blinds;
            // Adding the round flips the pattern each time: even updates start a blind in round 0,
            // odd ones in round 1.
            const bool moving = (u + round) % 2 == 0;
            QDomDocument doc;
            doc.setContent(QStringLiteral("<update><module name=\"jalo\"><updateJaloStatus j_id=\"%1\" status=\"%2\""
                                          " work=\"%3\" open_percent=\"%4\"/></module></update>")
                               .arg(j_id)
                               .arg(moving ? 2 : 1)
                               .arg(moving ? 2 : 0)
                               .arg(moving ? 50 : 0));
            docs.push_back(doc);
        }
        QElapsedTimer timer;
        timer.start();
        for (const QDomDocument &doc : docs)
            emit net.updateJaloInfo(moduleOf(doc));
        // Runs once after all the updates, so each update carries only its share of the repaint,
        // 1/200 at the default.
        flush();
        // Nanoseconds to microseconds, then per update: 4000000 ns over 200 updates are 20 us.
        perUpdateUs.push_back(timer.nsecsElapsed() / 1e3 / updates);
    }
    // The median keeps a single disturbed round from moving the result. The debug line count
    // covers the whole run, not one round.
    std::printf("blinds %d, build %.1f ms, %d updates x %d rounds: median %.1f us per update (with one repaint per "
                "round), debug lines %lld\n",
                blinds, buildMs, updates, rounds, median(perUpdateUs), static_cast<long long>(debugLines));
    return 0;
}
