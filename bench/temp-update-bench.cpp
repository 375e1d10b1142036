// Per-update cost of the heating domain's room layer: "temp" update documents
// (room temperatures and program segment changes) go from the controller
// link's signal through Temp, RoomMgr, TempProgMgr and TempView to a repainted
// main plan, beside a bare QGraphicsView whose text items change as many
// texts as the updates change on the plan. Also times the settings batch:
// parsing the rooms, heat state, icon and program documents, loading them
// into RoomMgr and TempProgMgr and building the heating layer.
//
// The installation is generated: one 2000 x 1500 floor, N rooms with one
// 192 x 64 room icon each, K rooms on each program (K = 1: a program per
// room), each program four segments over the whole day, shown in a
// 1280 x 800 view.
//
// Usage: tarvo-bench-temp [rooms] [updatesPerRound] [rounds] [roomsPerProgram]
#include "bench-support.h"
#include "core/domain-host.h"
#include "core/helper.h"
#include "core/icon-types.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/main-view.h"
#include "heating/heating-plug.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "heating/temp-view-elements.h"
#include "heating/temp-view.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int viewWidth = 1280;
const int viewHeight = 800;
const QSize floorSize(2000, 1500);
// The size of the sample house's room icon pictures.
const QSize iconSize(192, 64);
// This id and the scale below go into both the picture file names and the icon settings; the two
// have to agree for an icon to find its picture.
const int iconEid = 1;
const int iconScale = 100;
// Part of the floor picture's file name and the f_id of each room and icon.
const int floorId = 1;
// One picture is made for each of the modes 0 to 4, while House::mode gives the rooms only 1 to 3.
const int modes = 5;
const int segments = 4;
// Segment i runs from entry i to entry i + 1, hence one entry more than there are segments.
const char *const segmentTimes[segments + 1] = {"00:00:00", "06:00:00", "12:00:00", "18:00:00", "23:59:59"};

// The pictures the controller would deliver: the floor and the room icon's
// picture for each heating mode.
void writePictures(const QTemporaryDir &dir)
{
    QImage floor(floorSize, QImage::Format_RGB32);
    floor.fill(Qt::darkGreen);
    QPainter p(&floor);
    p.setPen(QPen(Qt::white, 6));
    for (int x = 0; x < floorSize.width(); x += 250)
        p.drawLine(x, 0, x, floorSize.height());
    for (int y = 0; y < floorSize.height(); y += 250)
        p.drawLine(0, y, floorSize.width(), y);
    // The painter has to be finished with the image before it is saved.
    p.end();
    floor.save(dir.filePath(QStringLiteral("1-%1.jpg").arg(floorId)), "JPG", 90);

    const QColor modeColours[modes] = {Qt::darkGray, Qt::darkGreen, Qt::red, Qt::blue, Qt::cyan};
    for (int mode = 0; mode < modes; ++mode) {
        QImage icon(iconSize, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter ip(&icon);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.setBrush(modeColours[mode]);
        // Leaves a margin of 2 pixels on each side, 188 x 60 within 192 x 64, so the outline is
        // not cut off at the picture's edge.
        ip.drawRoundedRect(QRect(QPoint(2, 2), iconSize - QSize(4, 4)), 12, 12);
        ip.end();
        // The reference loads its pictures by a key built from the same arguments, so both views
        // draw the same icon.
        const QString key = Helper::iconKey(IconRoomTemp, iconEid, mode, iconScale, iconScale);
        icon.save(dir.filePath(key + QStringLiteral(".png")));
    }
}

// The generated installation; rooms and programs count from 1.
struct House
{
    int rooms = 0;
    int roomsPerProgram = 1;

    // Rounds up, so a last program with fewer rooms still counts: 2000 rooms at 3 per program make
    // 667.
    int programs() const { return (rooms + roomsPerProgram - 1) / roomsPerProgram; }
    // Rooms go to programs in consecutive blocks: with 3 per program, rooms 1 to 3 have program 1
    // and room 7 has program 3. The update loop in main relies on this to find a program's rooms.
    int programOf(int room_id) const { return 1 + (room_id - 1) / roomsPerProgram; }
    // In tenths of a degree, from 180 to 239, that is 18.0 to 23.9.
    static int startTemp(int room_id) { return 180 + room_id % 60; }
    // Offsets of -10, -5, 0, 5 or 10 tenths: room 3 gets (3 - 2) * 5 = 5 and room 5 gets -10.
    static int wheel(int room_id) { return (room_id % 5 - 2) * 5; }
    // Heating, cooling or optimal: the asked temperature is shown and follows
    // the program with the room's offset.
    static int mode(int room_id) { return 1 + room_id % 3; }
    // Neighbouring segments differ, so every segment change shows.
    static int segmentTemp(int sp_id, int seq) { return 170 + 10 * seq + sp_id % 5; }
    // Scatters the icons yet keeps each one wholly on the floor, as x stays below 2000 - 192 =
    // 1808 and y below 1500 - 64 = 1436. Room 50 lands at 1850 % 1808 = 42 and 2650 % 1436 = 1214.
    static QPoint iconPlace(int room_id)
    {
        return QPoint((room_id * 37) % (floorSize.width() - iconSize.width()),
                      (room_id * 53) % (floorSize.height() - iconSize.height()));
    }
};

QString document(const char *module, const QString &body)
{
    // Both values go in with one arg call, so a percent sign followed by a digit in the body would
    // not be taken for a place marker.
    return QStringLiteral("<settings><module name=\"%1\">%2</module></settings>").arg(QLatin1String(module), body);
}

// The settings documents in the controller's order: rooms, their measured
// temperatures and offsets, icons, their programs and modes, the programs;
// the modes come after the temperatures, which reset them.
QStringList settingsTexts(const House &house)
{
    QString rooms = QStringLiteral("<roomsConfig>");
    QString temp = QStringLiteral("<tempConfig>");
    QString icons = QStringLiteral("<tempIconsConfig>");
    QString heat = QStringLiteral("<roomsHeatConfig>");
    for (int r = 1; r <= house.rooms; ++r) {
        rooms += QStringLiteral("<room room_id=\"%1\" f_id=\"%2\" name=\"Pokój %1\"/>").arg(r).arg(floorId);
        temp += QStringLiteral("<room room_id=\"%1\" heatcfg=\"1\" coolcfg=\"0\" temp=\"%2\" wheel=\"%3\""
                               " wheelMax=\"30\" wheelType=\"1\" windowsClosed=\"1\" accessCard=\"0\"/>")
                    .arg(r)
                    .arg(House::startTemp(r))
                    .arg(House::wheel(r));
        const QPoint at = House::iconPlace(r);
        // Icon and room share the number r, and both scale attributes are filled from the one
        // iconScale.
        icons += QStringLiteral("<icon room_id=\"%1\" icon_id=\"%1\" x=\"%2\" y=\"%3\" scale_x=\"%4\" scale_y=\"%4\""
                                " cd_id=\"0\" eid=\"%5\" f_id=\"%6\" other=\"0x0x0x0\" other_orig=\"0x0x0x0\"/>")
                     .arg(r)
                     .arg(at.x())
                     .arg(at.y())
                     .arg(iconScale)
                     .arg(iconEid)
                     .arg(floorId);
        heat += QStringLiteral("<room room_id=\"%1\" stoveon=\"1\" mode=\"%2\" tolerance=\"5\" tempvent=\"120\""
                               " program=\"%3\"/>")
                    .arg(r)
                    .arg(House::mode(r))
                    .arg(house.programOf(r));
    }
    QString programs = QStringLiteral("<programsTempConfig>");
    for (int sp = 1; sp <= house.programs(); ++sp) {
        // Each program starts in segment 0 with that segment's temperature. main starts its record
        // of segments at 0 and the reference's asked texts from segment 0 to match.
        programs += QStringLiteral("<program sp_id=\"%1\" sp_strict=\"0\" sp_name=\"Program %1\" currSpTemp=\"%2\""
                                   " currSpSeq=\"0\"><programData>")
                        .arg(sp)
                        .arg(House::segmentTemp(sp, 0));
        for (int seq = 0; seq < segments; ++seq)
            programs += QStringLiteral("<spSeq num=\"%1\" from=\"%2\" to=\"%3\" askedTemp=\"%4\"/>")
                            .arg(seq)
                            .arg(QLatin1String(segmentTimes[seq]), QLatin1String(segmentTimes[seq + 1]))
                            .arg(House::segmentTemp(sp, seq));
        programs += QStringLiteral("</programData></program>");
    }
    // The rooms document has to stay first: main sends the front one through settingsRoomsConfig
    // and the rest through settingsTempConfig.
    return {document("roomMgr", rooms + QStringLiteral("</roomsConfig>")),
            document("temp", temp + QStringLiteral("</tempConfig>")),
            document("temp", icons + QStringLiteral("</tempIconsConfig>")),
            document("temp", heat + QStringLiteral("</roomsHeatConfig>")),
            document("temp", programs + QStringLiteral("</programsTempConfig>"))};
}

// One update document per change, as the controller sends them: even steps
// give a room a new temperature, odd steps move a program to its next
// segment.
struct Update
{
    // Selects what id means: a room when true, a program when false. seq is used only for a
    // program.
    bool roomTemp = true;
    int id = 0; // room_id or sp_id
    int value = 0;
    int seq = 0;
};

// What the plan shows, kept by the stream to know the next change.
struct Shown
{
    // Ids count from 1, so entry 0 of both vectors is unused and they need one entry more than
    // there are ids.
    std::vector<int> temp; // by room_id
    std::vector<int> seq;  // by sp_id
};

// Builds one round's changes from the numbers alone, so a run can be repeated exactly. It also
// moves shown forward, so the rounds have to be generated in order and each stream applied in
// full.
std::vector<Update> updateStream(const House &house, int count, int round, Shown *shown)
{
    std::vector<Update> stream;
    for (int u = 0; u < count; ++u) {
        Update up;
        if (u % 2 == 0) {
            // The large factor makes neighbouring updates hit distant rooms: with 2000 rooms, u =
            // 2 in round 1 gives 15969 % 2000 = 1969, hence room 1970.
            up.id = 1 + (u * 7919 + round * 131) % house.rooms;
            up.value = 150 + (u * 7 + round * 3) % 100;
            // A repeated temperature would change no text and make the update cheaper than the
            // others. The value is raised by one tenth instead, so the range is 150 to 250.
            if (up.value == shown->temp[up.id])
                ++up.value;
            shown->temp[up.id] = up.value;
        } else {
            up.roomTemp = false;
            up.id = 1 + (u * 7919 + round * 131) % house.programs();
            // Moves to the next segment and wraps from 3 to 0; the record and the update get the
            // same number.
            up.seq = shown->seq[up.id] = (shown->seq[up.id] + 1) % segments;
            up.value = House::segmentTemp(up.id, up.seq);
        }
        stream.push_back(up);
    }
    return stream;
}

QDomDocument updateDocument(const Update &up)
{
    QString command;
    // The wheel value repeats the one from the settings, so a room's update changes only its
    // measured temperature.
    if (up.roomTemp)
        command = QStringLiteral("<updateTemp room_id=\"%1\" temp=\"%2\" wheel=\"%3\"/>")
                      .arg(up.id)
                      .arg(up.value)
                      .arg(House::wheel(up.id));
    else
        command = QStringLiteral("<updateProgramSeq sp_id=\"%1\" sp_seq=\"%2\" sp_temp=\"%3\"/>")
                      .arg(up.id)
                      .arg(up.seq)
                      .arg(up.value);
    QDomDocument doc;
    doc.setContent(QStringLiteral("<update><module name=\"temp\">%1</module></update>").arg(command));
    return doc;
}

QString tempString(int temp)
{
    // Turns tenths into text with the locale's decimal sign. The g format drops trailing zeros, so
    // 215 reads 21.5 and 210 reads 21.
    return Singleton::getInstance()->locale.toString(temp / 10.0, 'g', 6);
}

// The reference's room icon: the picture with the measured temperature at
// its right edge and the asked one in its middle, fonts as on the plan.
struct RefIcon
{
    // The struct owns nothing: both texts are children of the picture, and the picture is a child
    // of the floor item.
    QGraphicsPixmapItem *picture = nullptr;
    QGraphicsTextItem *temp = nullptr;
    QGraphicsTextItem *asked = nullptr;

    void setTemp(int value)
    {
        // The text is set first because the position below depends on its new width.
        temp->setPlainText(tempString(value));
        const QRectF pic = picture->boundingRect();
        const QRectF r = temp->boundingRect();
        // Leaves a fifth of the text's width free at the right: on a picture 192 wide, a text of
        // 30 starts at 192 - 36 = 156 and ends at 186.
        temp->setPos(pic.width() - 1.2 * r.width(), pic.height() / 2 - r.height() / 2);
    }

    void setAsked(int value)
    {
        asked->setPlainText(tempString(value));
        const QRectF pic = picture->boundingRect();
        const QRectF r = asked->boundingRect();
        // Centred afresh for each text, since its width changes with the digits.
        asked->setPos(pic.width() / 2 - r.width() / 2, pic.height() / 2 - r.height() / 2);
    }
};

QFont refFont(const QGraphicsPixmapItem *picture, qreal divisor)
{
    QFont font(Singleton::getInstance()->fontName);
    font.setStyleStrategy(QFont::PreferQuality);
    // A picture 64 high gives 12 points with divisor 5 and 16 with divisor 4. The lower bound
    // matters for an empty picture, as Qt rejects a point size of 0.
    font.setPointSize(qMax(1, int(picture->boundingRect().height() / divisor)));
    return font;
}

int askedFor(int room_id, int programTemp)
{
    // Program temperatures lie between 170 and 204 and offsets between -10 and 10, so the
    // generated values stay within 160 to 214 and the bounds do not alter them.
    return qBound(50, programTemp + House::wheel(room_id), 300);
}

} // namespace

using namespace BenchSupport;

// Runs in fixed stages: generate and load the house, copy the plan into plain Qt items, drive both
// with the same updates, compare what they show, then print. A failed check ends the program with
// 1 before any figures are printed.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no window is shown
    qInstallMessageHandler(countingHandler);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A missing argument takes the fallback. One that is no number becomes 0, which the bounds
    // below lift to 1.
    const auto arg = [&args](int i, int fallback) { return args.size() > i ? args.at(i).toInt() : fallback; };
    House house;
    house.rooms = qMax(1, arg(1, 2000));
    const int updates = qMax(1, arg(2, 200));
    const int rounds = qMax(1, arg(3, 15));
    // Capped at the number of rooms, which gives one program for the whole house.
    house.roomsPerProgram = qBound(1, arg(4, 1), house.rooms);
    const int settingsRounds = 4;

    QTemporaryDir pictureDir;
    if (!pictureDir.isValid()) {
        std::fprintf(stderr, "no temporary folder for the pictures\n");
        return 1;
    }
    writePictures(pictureDir);
    Singleton *s = Singleton::getInstance();
    // Has to name the folder before the settings are loaded, as the icon pictures are looked up
    // during that batch.
    s->destGeneratedDir = pictureDir.path() + QLatin1Char('/');
    s->pixelRatio = 1;

    // The main plan, shown, and the heating objects as the heating plug
    // creates and wires them.
    NetManager net(nullptr, 0);
    MGraphicsView view;
    FloorMgr floorMgr;
    MainView mainView(nullptr, &view, &floorMgr);
    view.resize(viewWidth, viewHeight);
    view.show();
    QCoreApplication::processEvents();
    // Takes the addresses of the three objects above; being declared after them, it is destroyed
    // first.
    BenchHost host(&net, &floorMgr, &mainView);
    plugHeating(host);
    RoomMgr *roomMgr = heatingRoomMgr(host);
    // The plug's objects are looked for among the host's direct children, so a null here means
    // they were made under another parent or not at all.
    auto *tempProgMgr = host.findChild<TempProgMgr *>(QString(), Qt::FindDirectChildrenOnly);
    auto *tempView = host.findChild<TempView *>(QString(), Qt::FindDirectChildrenOnly);
    if (!roomMgr || !tempProgMgr || !tempView) {
        std::fprintf(stderr, "the heating plug made no rooms model, programs model or room layer\n");
        return 1;
    }

    showOneFloor(floorMgr, mainView, floorId);

    // The settings batch, repeated on a reset installation; the first one
    // also loads the icon pictures into the dictionary and is shown apart.
    const QStringList texts = settingsTexts(house);
    std::vector<double> parseMs, configMs, layerMs, totalMs;
    qint64 buildDebugLines = 0;
    // The bound is inclusive: one first round and four later ones.
    for (int round = 0; round <= settingsRounds; ++round) {
        // The reset stays outside the timed part, and each round after the first has the previous
        // installation to clear.
        emit host.installationReset();
        const qint64 linesBefore = debugLines;
        QElapsedTimer timer;
        timer.start();
        std::vector<QDomDocument> docs(size_t(texts.size()));
        for (int i = 0; i < texts.size(); ++i)
            docs[size_t(i)].setContent(texts.at(i));
        // The timer keeps running through the round, so each reading includes the earlier ones and
        // the stage times come from subtraction.
        const qint64 parsed = timer.nsecsElapsed();
        emit net.settingsRoomsConfig(moduleOf(docs.front()));
        for (size_t i = 1; i < docs.size(); ++i)
            emit net.settingsTempConfig(moduleOf(docs[i]));
        const qint64 configured = timer.nsecsElapsed();
        emit host.settingsLoaded();
        const qint64 built = timer.nsecsElapsed();
        // Overwritten in each round, so the printed count is that of the last batch.
        buildDebugLines = debugLines - linesBefore;
        parseMs.push_back(parsed / 1e6);
        configMs.push_back((configured - parsed) / 1e6);
        layerMs.push_back((built - configured) / 1e6);
        totalMs.push_back(built / 1e6);
    }
    // Confirms that the timed work built the whole house and that the repeated resets left no
    // surplus icons or programs behind.
    if (tempView->iconCount() != house.rooms || tempProgMgr->progMap.size() != house.programs()) {
        std::fprintf(stderr, "the layer holds %d icons of %d, the model %d programs of %d\n", tempView->iconCount(),
                     house.rooms, int(tempProgMgr->progMap.size()), house.programs());
        return 1;
    }
    // Done after the layer is built, and flushed so that its repaint does not run into the
    // measured rounds.
    emit host.controlEnabledChanged(true);
    flush();

    // The reference: the same floor picture, transform, view settings, icon
    // picture and texts, in plain Qt items.
    QGraphicsView refView;
    QGraphicsScene refScene;
    QGraphicsPixmapItem *refFloor =
        referenceFloor(&refView, &refScene, view, *mainView.getScene(), floorMgr.getMainViewFloorItem(floorId));
    QPixmap modePixmaps[modes];
    for (int mode = 0; mode < modes; ++mode)
        Helper::dictToPix(Helper::iconKey(IconRoomTemp, iconEid, mode, iconScale, iconScale), &modePixmaps[mode]);
    // Indexed by room number, so entry 0 stays empty.
    std::vector<RefIcon> refIcons(size_t(house.rooms) + 1);
    for (int r = 1; r <= house.rooms; ++r) {
        RefIcon &icon = refIcons[size_t(r)];
        // As a child of the floor item the icon takes its place in floor coordinates, the same
        // numbers the settings gave, and is deleted with the floor.
        icon.picture = new QGraphicsPixmapItem(modePixmaps[House::mode(r)], refFloor);
        icon.picture->setTransformationMode(Qt::SmoothTransformation);
        icon.picture->setPos(House::iconPlace(r));
        icon.picture->setZValue(2);
        icon.temp = new QGraphicsTextItem(icon.picture);
        icon.temp->setFont(refFont(icon.picture, 5));
        icon.temp->setDefaultTextColor(Qt::black);
        icon.asked = new QGraphicsTextItem(icon.picture);
        icon.asked->setFont(refFont(icon.picture, 4));
        icon.asked->setDefaultTextColor(Qt::white);
        icon.setTemp(House::startTemp(r));
        icon.setAsked(askedFor(r, House::segmentTemp(house.programOf(r), 0)));
    }
    // Both views get the same size, so they paint the same stretch of the plan.
    refView.resize(view.size());
    refView.show();
    flush();

    PaintCounter projectPaints, refPaints;
    // The counters go on after the first paints of both views have been flushed, so they see the
    // update rounds alone, warm-up included.
    view.viewport()->installEventFilter(&projectPaints);
    refView.viewport()->installEventFilter(&refPaints);

    Shown shown;
    shown.temp.resize(size_t(house.rooms) + 1);
    // Has to match the loaded settings, because updateStream compares with it to tell whether a
    // new temperature would change the text.
    for (int r = 1; r <= house.rooms; ++r)
        shown.temp[size_t(r)] = House::startTemp(r);
    shown.seq.assign(size_t(house.programs()) + 1, 0);
    std::vector<double> projectUs, refUs, projectApplyUs, refApplyUs, projectPaintMs, refPaintMs;
    qint64 updateDebugLines = 0;
    qint64 textChanges = 0;
    for (int round = 0; round <= rounds; ++round) {
        // The updates are generated and parsed before the timer starts, so building their
        // documents is in neither side's time.
        const std::vector<Update> stream = updateStream(house, updates, round, &shown);
        std::vector<QDomDocument> docs;
        docs.reserve(stream.size());
        for (const Update &up : stream)
            docs.push_back(updateDocument(up));

        const qint64 linesBefore = debugLines;
        QElapsedTimer timer;
        timer.start();
        for (const QDomDocument &doc : docs)
            emit net.updateTempInfo(moduleOf(doc));
        const qint64 projectApply = timer.nsecsElapsed();
        // The whole round is applied before this repaint, so its cost is spread over the batch and
        // a larger batch lowers the paint share of one update.
        flush();
        const qint64 project = timer.nsecsElapsed();

        qint64 changes = 0;
        timer.restart();
        // Applies the same stream to the plain items, so both sides change the same texts before
        // their repaint.
        for (const Update &up : stream) {
            if (up.roomTemp) {
                refIcons[size_t(up.id)].setTemp(up.value);
                ++changes;
                continue;
            }
            // Finds the program's block of rooms, the reverse of programOf, and cuts it at the
            // last room. With 2000 rooms at 3 each, program 667 covers 1999 to 2000, not 2001.
            const int last = qMin(house.rooms, up.id * house.roomsPerProgram);
            for (int r = (up.id - 1) * house.roomsPerProgram + 1; r <= last; ++r) {
                refIcons[size_t(r)].setAsked(askedFor(r, up.value));
                ++changes;
            }
        }
        const qint64 refApply = timer.nsecsElapsed();
        flush();
        const qint64 ref = timer.nsecsElapsed();

        // Round 0 warms up caches and is not counted.
        if (round == 0)
            continue;
        // Nanoseconds to microseconds, shared among the updates: 4000000 ns for 200 updates is 20
        // us each.
        projectUs.push_back(project / 1e3 / updates);
        refUs.push_back(ref / 1e3 / updates);
        projectApplyUs.push_back(projectApply / 1e3 / updates);
        refApplyUs.push_back(refApply / 1e3 / updates);
        // The paint is what remains after applying, given in milliseconds for the whole batch, not
        // per update.
        projectPaintMs.push_back((project - projectApply) / 1e6);
        refPaintMs.push_back((ref - refApply) / 1e6);
        // Reached only by counted rounds, so the averages below divide by rounds and not by rounds
        // + 1.
        updateDebugLines += debugLines - linesBefore;
        textChanges += changes;
    }

    // Both views must show the same texts, and the model what was sent.
    for (int r = 1; r <= house.rooms; ++r) {
        const RoomTempItem *item = tempView->iconItem(r);
        const RefIcon &ref = refIcons[size_t(r)];
        // Compares the texts themselves, so a layer that was fast because it skipped an update
        // would end the run here instead of printing a good figure.
        if (!item || item->tempText() != ref.temp->toPlainText() || item->askedText() != ref.asked->toPlainText()) {
            std::fprintf(stderr, "room %d shows %s / %s, the reference %s / %s\n", r,
                         item ? qPrintable(item->tempText()) : "-", item ? qPrintable(item->askedText()) : "-",
                         qPrintable(ref.temp->toPlainText()), qPrintable(ref.asked->toPlainText()));
            return 1;
        }
        // shown holds the last temperature sent to each room, or the starting one if no update
        // reached it.
        if (roomMgr->getTempForRoom(r) != shown.temp[size_t(r)]) {
            std::fprintf(stderr, "the updates did not reach the rooms model\n");
            return 1;
        }
    }

    const double projectMedian = median(projectUs);
    const double refMedian = median(refUs);
    std::printf("installation: 1 floor %dx%d, %d rooms with one %dx%d icon each, %d programs (%d rooms each)"
                " of %d segments, view %dx%d\n",
                floorSize.width(), floorSize.height(), house.rooms, iconSize.width(), iconSize.height(),
                house.programs(), house.roomsPerProgram, segments, view.width(), view.height());
    // Half of an even number of updates change one text and half change a program's rooms, so 3
    // full rooms per program average (1 + 3) / 2 = 2 texts.
    std::printf("updates: %d per round (room temperatures and program segments), %d rounds + 1 warm-up,"
                " one repaint per round; %.2f texts change per update\n",
                updates, rounds, double(textChanges) / (double(rounds) * updates));
    // Divided by rounds + 1 because the counters were already in place during the warm-up.
    std::printf("paints per round: project %.1f, reference %.1f\n", double(projectPaints.paints) / (rounds + 1),
                double(refPaints.paints) / (rounds + 1));
    std::printf("temp update + repaint (Temp/RoomMgr/TempProgMgr/TempView): %9.1f us/update  (median of %d rounds)\n",
                projectMedian, rounds);
    std::printf("bare QGraphicsTextItem::setPlainText + repaint:             %9.1f us/update  (median of %d rounds)\n",
                refMedian, rounds);
    // The medians of applying and painting are taken separately from that of the total, so the
    // parts need not add up to it exactly.
    std::printf("  of which applying the updates:                            %9.1f us/update  (reference %.1f)\n",
                median(projectApplyUs), median(refApplyUs));
    std::printf("  of which the paint of the batch:                          %9.1f ms/batch   (reference %.1f)\n",
                median(projectPaintMs), median(refPaintMs));
    std::printf("ratio project / reference:                                  %9.2f\n",
                refMedian > 0 ? projectMedian / refMedian : 0.0);
    std::printf("debug lines formatted per update:                           %9.2f\n",
                double(updateDebugLines) / (double(rounds) * updates));
    // Leaves out the first batch, which is printed in its own column. settingsRounds has to be at
    // least 1 for any values to remain.
    const auto later = [](const std::vector<double> &all) {
        return median(std::vector<double>(all.begin() + 1, all.end()));
    };
    std::printf("settings batch for %d rooms (%lld debug lines formatted per batch):\n", house.rooms, buildDebugLines);
    std::printf("                                                   first     median of the %d later ones\n",
                settingsRounds);
    std::printf("  parse the 5 documents (QDomDocument):        %8.1f ms  %8.1f ms\n", parseMs.front(),
                later(parseMs));
    std::printf("  into RoomMgr and TempProgMgr:                %8.1f ms  %8.1f ms\n", configMs.front(),
                later(configMs));
    std::printf("  heating layers build (settingsLoaded):       %8.1f ms  %8.1f ms\n", layerMs.front(),
                later(layerMs));
    std::printf("  total:                                       %8.1f ms  %8.1f ms\n", totalMs.front(),
                later(totalMs));
    return 0;
}
