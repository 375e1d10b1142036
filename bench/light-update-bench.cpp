// Per-update cost of the lighting domain: "light" update documents (status
// toggles and dimmer values) go from the controller link's signal through
// Light, CircuitMgr and LightView to a repainted main plan, beside a bare
// QGraphicsView whose pixmap items change as many pixmaps. Also times the
// settings batch: parsing the circuitsConfig document, loading it into
// CircuitMgr and building the light layer.
//
// The installation is generated: one 2000 x 1500 floor, N circuits (every
// third a dimmer) with one icon each, shown in a 1280 x 800 view.
//
// Usage: tarvo-bench-light [circuits] [updatesPerRound] [rounds]
#include "bench-support.h"
#include "core/domain-host.h"
#include "core/helper.h"
#include "core/icon-types.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/main-view.h"
#include "heating/room-mgr.h"
#include "lighting/button-mgr.h"
#include "lighting/circuit-mgr.h"
#include "lighting/light-view.h"
#include "lighting/light.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

const int viewWidth = 1280;
const int viewHeight = 800;
const QSize floorSize(2000, 1500);
const int iconSide = 96;
// These numbers appear in three places that must agree: the icon elements of circuitsConfig(), the
// picture file names of writePictures(), and the reference's lookup in main(). All of them are
// built from these constants, so change them here and nowhere else.
const int iconEid = 1;
const int iconScale = 100;
const int floorId = 1;
// The sample house's icon glow: a square area with a radial gradient.
const char *const iconGradient =
    "0:0x100:0x100:100x0:100 0 50x50x50x50x100 0:#ffe082:255x70:#ffb300:200x100:#ffb300:0";

// The pictures the controller would deliver: the floor and the four state
// pictures of the circuit icon.
void writePictures(const QTemporaryDir &dir)
{
    // RGB32 has no alpha channel, which suits a JPG. The grid of 250 gives 8 vertical and 6
    // horizontal lines on 2000 x 1500.
    QImage floor(floorSize, QImage::Format_RGB32);
    floor.fill(Qt::darkGreen);
    QPainter p(&floor);
    p.setPen(QPen(Qt::white, 6));
    for (int x = 0; x < floorSize.width(); x += 250)
        p.drawLine(x, 0, x, floorSize.height());
    for (int y = 0; y < floorSize.height(); y += 250)
        p.drawLine(0, y, floorSize.width(), y);
    // The painter has to be done with the image before the image is saved, and the same goes for
    // each icon below.
    p.end();
    floor.save(dir.filePath(QStringLiteral("1-%1.jpg").arg(floorId)), "JPG", 90);

    // The popups' standard pictures, in the sizes of the compiled-in ones.
    for (const auto &picture : {std::make_pair("dimmer_switch", QSize(60, 60)),
                                std::make_pair("program_button_on", QSize(80, 60)),
                                std::make_pair("program_button_off", QSize(80, 60))}) {
        QImage image(picture.second, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        image.save(dir.filePath(QString::fromLatin1(picture.first) + QStringLiteral(".png")));
    }

    // One colour for each pass of the loop below, indexed by state; the reference in main() uses
    // just states 0 and 1, picked by a circuit's status.
    const QColor stateColours[] = {Qt::darkGray, Qt::yellow, Qt::gray, QColor(255, 200, 0)};
    for (int state = 0; state < 4; ++state) {
        QImage icon(iconSide, iconSide, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter ip(&icon);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.setBrush(stateColours[state]);
        // With a side of 96 the disc fills the square from 8,8 with sides of 80, the same area the
        // icons name in their ta attribute.
        ip.drawEllipse(QRect(8, 8, iconSide - 16, iconSide - 16));
        ip.end();
        // The key doubles as the file name, and main() asks the dictionary for the same key, so
        // both sides must pass the same five arguments.
        const QString key = Helper::iconKey(IconCircuit, iconEid, state, iconScale, iconScale);
        icon.save(dir.filePath(key + QStringLiteral(".png")));
    }
}

// Circuit ids start at 1, so N circuits hold N / 3 dimmers: 10 circuits give 3, 6 and 9.
// updateStream() relies on this rule to pick ids that are dimmers.
bool isDimmer(int lc_id)
{
    return lc_id % 3 == 0;
}

// Spreads the icons over the floor without a random source, so every run has the same layout. The
// modulus leaves room for the icon's side, which keeps it wholly on the floor: id 100 gives 3700 %
// 1904 = 1796 and 5300 % 1404 = 1088.
QPoint iconPlace(int lc_id)
{
    return QPoint((lc_id * 37) % (floorSize.width() - iconSide), (lc_id * 53) % (floorSize.height() - iconSide));
}

// Builds the settings text for ids 1 to circuits, with one icon per circuit that carries the
// circuit's own id. With no randomness in it, each settings round loads the same installation.
QString circuitsConfig(int circuits)
{
    QString xml = QStringLiteral("<settings><module name=\"light\"><circuitsConfig><circuits>");
    for (int c = 1; c <= circuits; ++c) {
        // arg() fills every place of the lowest marker left, so one value serves both the id and
        // the name. The starting status is the id's parity; main() seeds its status table and the
        // reference icons by the same rule, and all three must change together.
        xml += QStringLiteral("<circuit lc_id=\"%1\" lc_type=\"1\" room_id=\"1\" status=\"%2\" prog_id=\"0\""
                              " name=\"Obwód %1\"")
                   .arg(c)
                   .arg(c % 2);
        // The branch also closes the element, so each side has to end in a slash and bracket.
        // Dimmer values stay within 0 to 100.
        if (isDimmer(c))
            xml += QStringLiteral(" dimmer=\"1\" dimmer_val=\"%1\" dimmer_upt=\"100\" dimmer_downt=\"10\""
                                  " dimmer_time=\"2\" onofftype=\"1\" rgb=\"0\"/>")
                       .arg(c % 101);
        else
            xml += QStringLiteral(" dimmer=\"0\" rgb=\"0\"/>");
    }
    xml += QStringLiteral("</circuits><icons>");
    for (int c = 1; c <= circuits; ++c) {
        const QPoint at = iconPlace(c);
        xml += QStringLiteral("<icon icon_id=\"%1\" lc_id=\"%1\" x=\"%2\" y=\"%3\" scale_x=\"%4\" scale_y=\"%4\""
                              " cd_id=\"0\" angle=\"0\" f_id=\"%5\" eid=\"%6\" ta=\"8x8x80x80\""
                              " ta_orig=\"8x8x80x80\" gradient=\"%7\"/>")
                   .arg(c)
                   .arg(at.x())
                   .arg(at.y())
                   .arg(iconScale)
                   .arg(floorId)
                   .arg(iconEid)
                   .arg(QLatin1String(iconGradient));
    }
    return xml + QStringLiteral("</icons></circuitsConfig></module></settings>");
}

// One update document per change, as the controller sends them: even steps
// toggle a circuit, odd steps set a dimmer's value.
struct Update
{
    // The type decides which value counts: 1 goes with status, 2 with dimmer_val. The other one
    // stays 0 and is not written into the document.
    int lc_id = 0;
    int type = 0;
    int status = 0;
    int dimmer_val = 0;
};

// Makes one round's changes and keeps the caller's status table in step with them. The table is
// indexed by circuit id, so it needs circuits + 1 entries, and it must be handed on from round to
// round, or a toggle would send the status a circuit already has.
std::vector<Update> updateStream(int circuits, int count, int round, std::vector<int> *status)
{
    std::vector<Update> stream;
    const int dimmers = circuits / 3;
    for (int u = 0; u < count; ++u) {
        // Scatters the steps over the circuits and shifts them by round. With 5000 circuits in
        // round 0, step 2 gives 15838 % 5000 = 838, which is circuit 839.
        const int spread = (u * 7919 + round * 131) % circuits;
        Update up;
        // With fewer than three circuits there is no dimmer; every step is then a toggle, which
        // also avoids a modulo by zero below.
        if (u % 2 == 0 || dimmers == 0) {
            up.lc_id = 1 + spread;
            up.type = 1;
            // The new status is stored as it is sent, so a circuit hit twice in one round goes
            // there and back.
            up.status = (*status)[up.lc_id] = 1 - (*status)[up.lc_id];
        } else {
            // Maps the spread onto multiples of 3 that exist. With 5000 circuits there are 1666
            // dimmers: step 1 of round 0 has spread 2919, 2919 % 1666 = 1253, so circuit 3 * 1254
            // = 3762. The highest possible id is 4998.
            up.lc_id = 3 * (1 + spread % dimmers);
            up.type = 2;
            up.dimmer_val = (u * 13 + round) % 101;
        }
        stream.push_back(up);
    }
    return stream;
}

// Writes one change as its own parsed document. The module element wraps the update here as it
// wraps the settings, so main() reaches both through moduleOf().
QDomDocument updateDocument(const Update &up)
{
    QString xml = QStringLiteral("<update><module name=\"light\"><updateLightStatus><circuit type=\"%1\" lc_id=\"%2\"")
                      .arg(up.type)
                      .arg(up.lc_id);
    if (up.type == 1)
        xml += QStringLiteral(" status=\"%1\" prog_id=\"0\"/>").arg(up.status);
    else
        xml += QStringLiteral(" dimmer_val=\"%1\"/>").arg(up.dimmer_val);
    QDomDocument doc;
    doc.setContent(xml + QStringLiteral("</updateLightStatus></module></update>"));
    return doc;
}

} // namespace

using namespace BenchSupport;

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no window is shown
    // Installed before the application object, so that messages from its start go through the
    // handler too.
    qInstallMessageHandler(countingHandler);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // An argument that is left out takes the fallback; one that is no number becomes 0, which qMax
    // then raises to 1. At least one circuit, update and round is what the modulo, the divisions
    // and the medians below need.
    const auto arg = [&args](int i, int fallback) { return args.size() > i ? args.at(i).toInt() : fallback; };
    const int circuits = qMax(1, arg(1, 5000));
    const int updates = qMax(1, arg(2, 200));
    const int rounds = qMax(1, arg(3, 15));
    const int settingsRounds = 4;

    QTemporaryDir pictureDir;
    if (!pictureDir.isValid()) {
        std::fprintf(stderr, "no temporary folder for the pictures\n");
        return 1;
    }
    // The files have to exist and the folder has to be set before anything below asks Helper for a
    // picture. The temporary folder lives until main() returns.
    writePictures(pictureDir);
    Singleton *s = Singleton::getInstance();
    s->destGeneratedDir = pictureDir.path() + QLatin1Char('/');
    s->pixelRatio = 1;
    for (const char *name : {"dimmer_switch", "program_button_on", "program_button_off"})
        Helper::pixToDict(QString::fromLatin1(name) + QStringLiteral(".png"), QString::fromLatin1(name));

    // The main plan, shown, and the lighting objects wired as the lighting plug does.
    NetManager net(nullptr, 0);
    MGraphicsView view;
    FloorMgr floorMgr;
    MainView mainView(nullptr, &view, &floorMgr);
    view.resize(viewWidth, viewHeight);
    view.show();
    QCoreApplication::processEvents();
    // Declared after the three objects whose addresses it takes, so it is destroyed before them.
    BenchHost host(&net, &floorMgr, &mainView);
    auto *roomMgr = new RoomMgr(&host, &floorMgr);
    auto *circuitMgr = new CircuitMgr(&host, roomMgr);
    auto *buttonMgr = new ButtonMgr(&host, roomMgr);
    auto *lightView = new LightView(&host, &mainView, roomMgr, circuitMgr);
    auto *light = new Light(&host, circuitMgr, buttonMgr, lightView);
    // Sender and receivers live in one thread, so these connections are direct: an emit returns
    // only when the slots have run. The timings around the emits below depend on that.
    QObject::connect(&net, &NetManager::settingsLightConfig, light, &Light::settingsLightConfig);
    QObject::connect(&net, &NetManager::updateLightInfo, light, &Light::updateLightInfo);
    QObject::connect(&host, &DomainHost::settingsLoaded, lightView, &LightView::settingsLoaded);
    QObject::connect(&host, &DomainHost::controlEnabledChanged, lightView, &LightView::setControlEnabled);
    // Slots run in the order they were connected, so on a reset the light view is cleared before
    // the circuits are.
    QObject::connect(&host, &DomainHost::installationReset, lightView, &LightView::clear);
    QObject::connect(&host, &DomainHost::installationReset, circuitMgr, &CircuitMgr::clear);

    showOneFloor(floorMgr, mainView, floorId);

    // The settings batch, repeated on a reset installation; the first one
    // also loads the icon pictures into the dictionary and is shown apart.
    const QString settingsText = circuitsConfig(circuits);
    std::vector<double> parseMs, configMs, layerMs, totalMs;
    qint64 buildDebugLines = 0;
    for (int round = 0; round <= settingsRounds; ++round) {
        // The reset stays outside the timer, so a batch is charged with loading and building but
        // not with taking down the one before.
        emit host.installationReset();
        const qint64 linesBefore = debugLines;
        QElapsedTimer timer;
        timer.start();
        QDomDocument doc;
        doc.setContent(settingsText);
        // One timer runs through the batch and the stamps are cumulative; the steps are their
        // differences. Stamps of 40, 100 and 130 ms mean 40 for the parse, 60 for the config, 30
        // for the layer and 130 in total.
        const qint64 parsed = timer.nsecsElapsed();
        // The settings signal carries the circuitsConfig element inside the module, while the
        // update signal further down carries the module itself.
        emit net.settingsLightConfig(moduleOf(doc).firstChildElement());
        const qint64 configured = timer.nsecsElapsed();
        emit host.settingsLoaded();
        const qint64 built = timer.nsecsElapsed();
        // Overwritten by each batch, so the figure printed is that of the last one, not of the
        // first with its picture loading.
        buildDebugLines = debugLines - linesBefore;
        parseMs.push_back(parsed / 1e6);
        configMs.push_back((configured - parsed) / 1e6);
        layerMs.push_back((built - configured) / 1e6);
        totalMs.push_back(built / 1e6);
    }
    // Without this check a layer that was not built would show up as a very fast one.
    if (lightView->iconCount() != circuits) {
        std::fprintf(stderr, "the layer holds %d icons of %d\n", lightView->iconCount(), circuits);
        return 1;
    }
    // Switching the controls on can change the plan, so it is done and flushed before any update
    // is timed.
    emit host.controlEnabledChanged(true);
    flush();

    // The reference: the same floor picture, transform, view settings and
    // icon pictures, in plain Qt items.
    QGraphicsView refView;
    QGraphicsScene refScene;
    QGraphicsPixmapItem *refFloor =
        referenceFloor(&refView, &refScene, view, *mainView.getScene(), floorMgr.getMainViewFloorItem(floorId));
    QPixmap statePixmaps[4];
    for (int state = 0; state < 4; ++state)
        Helper::dictToPix(Helper::iconKey(IconCircuit, iconEid, state, iconScale, iconScale), &statePixmaps[state]);
    // Indexed by circuit id like the status table; entry 0 stays unused.
    std::vector<QGraphicsPixmapItem *> refIcons(circuits + 1, nullptr);
    for (int c = 1; c <= circuits; ++c) {
        // As a child of the floor item the icon takes its position in floor coordinates and shares
        // the floor's transform, and the floor item owns it.
        auto *icon = new QGraphicsPixmapItem(statePixmaps[c % 2], refFloor);
        icon->setTransformationMode(Qt::SmoothTransformation);
        icon->setPos(iconPlace(c));
        icon->setZValue(2.5);
        refIcons[c] = icon;
    }
    refView.resize(view.size());
    refView.show();
    flush();

    // Installed after the first paints of both views, so those are not counted. The warm-up round
    // is, which is why the averages printed below divide by rounds + 1. A scroll area paints on
    // its viewport, so the filter goes there and not on the view.
    PaintCounter projectPaints, refPaints;
    view.viewport()->installEventFilter(&projectPaints);
    refView.viewport()->installEventFilter(&refPaints);

    std::vector<int> status(circuits + 1);
    for (int c = 1; c <= circuits; ++c)
        status[c] = c % 2;
    // Copied before the first updateStream() call changes the table, so both start from the state
    // that is on show.
    std::vector<int> refStatus = status;
    std::vector<double> projectUs, refUs, projectApplyUs, refApplyUs, projectPaintMs, refPaintMs;
    qint64 updateDebugLines = 0;
    for (int round = 0; round <= rounds; ++round) {
        // The stream and its documents are made before the timer starts: the parsing of update
        // text is not part of the per-update figure.
        const std::vector<Update> stream = updateStream(circuits, updates, round, &status);
        std::vector<QDomDocument> docs;
        docs.reserve(stream.size());
        for (const Update &up : stream)
            docs.push_back(updateDocument(up));

        const qint64 linesBefore = debugLines;
        QElapsedTimer timer;
        timer.start();
        for (const QDomDocument &doc : docs)
            emit net.updateLightInfo(moduleOf(doc));
        // Taken before flush(), so it holds the work of the slots alone; the difference to the
        // next stamp is the repaint of the whole batch.
        const qint64 projectApply = timer.nsecsElapsed();
        flush();
        const qint64 project = timer.nsecsElapsed();

        timer.restart();
        for (const Update &up : stream) {
            // A dimmer value has no picture of its own here, so the reference flips between states
            // 0 and 1 for it. That way every update costs the reference exactly one setPixmap
            // call.
            const int state = up.type == 1 ? up.status : (refStatus[up.lc_id] = 1 - refStatus[up.lc_id]);
            refIcons[up.lc_id]->setPixmap(statePixmaps[state]);
        }
        const qint64 refApply = timer.nsecsElapsed();
        flush();
        const qint64 ref = timer.nsecsElapsed();

        // Round 0 warms up caches and is not counted.
        if (round == 0)
            continue;
        // Nanoseconds for the batch become microseconds per update: 4 ms for 200 updates is
        // 4000000 / 1e3 / 200 = 20. The paint figures below stay per batch, in milliseconds.
        projectUs.push_back(project / 1e3 / updates);
        refUs.push_back(ref / 1e3 / updates);
        projectApplyUs.push_back(projectApply / 1e3 / updates);
        refApplyUs.push_back(refApply / 1e3 / updates);
        projectPaintMs.push_back((project - projectApply) / 1e6);
        refPaintMs.push_back((ref - refApply) / 1e6);
        updateDebugLines += debugLines - linesBefore;
    }

    // Circuit 1 exists for every allowed count and is not a dimmer, so it only ever gets toggles,
    // and the status table holds the last value sent to it. A difference means the timed signals
    // did not arrive in the model.
    const CircuitCircStruct *last = circuitMgr->getCircuitCircStruct(1);
    if (!last || last->status != status[1]) {
        std::fprintf(stderr, "the updates did not reach the circuit model\n");
        return 1;
    }

    const double projectMedian = median(projectUs);
    const double refMedian = median(refUs);
    std::printf("installation: 1 floor %dx%d, %d circuits (%d dimmers), one %dx%d icon each, view %dx%d\n",
                floorSize.width(), floorSize.height(), circuits, circuits / 3, iconSide, iconSide, view.width(),
                view.height());
    std::printf("updates: %d per round (status toggles and dimmer values), %d rounds + 1 warm-up,"
                " one repaint per round\n",
                updates, rounds);
    std::printf("paints per round: project %.1f, reference %.1f\n", double(projectPaints.paints) / (rounds + 1),
                double(refPaints.paints) / (rounds + 1));
    std::printf("light update + repaint (Light/CircuitMgr/LightView): %9.1f us/update  (median of %d rounds)\n",
                projectMedian, rounds);
    std::printf("bare QGraphicsPixmapItem::setPixmap + repaint:       %9.1f us/update  (median of %d rounds)\n",
                refMedian, rounds);
    std::printf("  of which applying the updates:                     %9.1f us/update  (reference %.1f)\n",
                median(projectApplyUs), median(refApplyUs));
    std::printf("  of which the paint of the batch:                   %9.1f ms/batch   (reference %.1f)\n",
                median(projectPaintMs), median(refPaintMs));
    std::printf("ratio project / reference:                           %9.2f\n",
                refMedian > 0 ? projectMedian / refMedian : 0.0);
    // Divides by rounds without the warm-up, since round 0 leaves the loop before its lines are
    // added.
    std::printf("debug lines formatted per update:                    %9.2f\n",
                double(updateDebugLines) / (double(rounds) * updates));
    // Drops the first batch, which is printed in its own column. There must be at least one later
    // batch, so settingsRounds may not fall below 1.
    const auto later = [](const std::vector<double> &all) {
        return median(std::vector<double>(all.begin() + 1, all.end()));
    };
    std::printf("settings batch for %d circuits (%lld debug lines formatted per batch):\n", circuits, buildDebugLines);
    std::printf("                                              first     median of the %d later ones\n",
                settingsRounds);
    std::printf("  parse circuitsConfig text (QDomDocument):  %8.1f ms  %8.1f ms\n", parseMs.front(), later(parseMs));
    std::printf("  circuitsConfig into CircuitMgr:            %8.1f ms  %8.1f ms\n", configMs.front(), later(configMs));
    std::printf("  light layer build (settingsLoaded):        %8.1f ms  %8.1f ms\n", layerMs.front(), later(layerMs));
    std::printf("  total:                                     %8.1f ms  %8.1f ms\n", totalMs.front(), later(totalMs));
    return 0;
}
