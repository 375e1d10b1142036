/*
 * Sits between the controller's XML documents and the rest of the heating code. Settings and
 * update commands come in as nodes, and the tag of the first child element decides who gets them:
 * the rooms model, the programs model or a signal. Where an update touches one of the two models,
 * the model is called before the signal, so directly connected slots already read the new state.
 * User actions go the other way: they only build a request and emit it, and the models change when
 * a command arrives through updateTempInfo.
 */
#include "heating/temp.h"

#include "core/request.h"
#include "core/singleton.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "ui_main-window.h"

#include <QDebug>
#include <QHash>

namespace {
// Every request built in this file names this module.
const QString tempModule = QStringLiteral("temp");

// A missing attribute, an empty one and text that is not a whole number all give 0, so callers
// cannot tell them from a real 0. For example "215" gives 215, but "21.5" gives 0.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

// Only numbers count: "1" and "2" are true, while "0", a missing attribute and the word "true" are
// false, because toInt turns the last two into 0.
bool flagAttr(const QDomElement &e, const char *name)
{
    return intAttr(e, name) != 0;
}

// A missing attribute gives a null QString, so a name update without a name passes on an empty
// text.
QString textAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name));
}

// The sp_id of the program carried by an updateProgram or addProgram command.
int carriedProgramId(const QDomElement &command)
{
    // The id sits two levels below the command, on the first element inside its first child. If
    // either level is missing, QDom hands back null elements and the result is 0 rather than a
    // crash.
    return intAttr(command.firstChildElement().firstChildElement(), "sp_id");
}
} // namespace

// Both models are used without null checks, so they must exist and outlive this object; only ui
// may be null.
Temp::Temp(QObject *parent, Ui::MainWindow *ui, RoomMgr *roomMgr, TempProgMgr *tempProgMgr)
    : QObject(parent)
    , ui(ui)
    , roomMgr(roomMgr)
    , tempProgMgr(tempProgMgr)
{
    // Closes the loop for history: the rooms model asks, getTempHistory sends the request, and the
    // answer returns through updateTempInfo as a command of the same name.
    connect(roomMgr, &RoomMgr::getRoomTempHistory, this, &Temp::getTempHistory);
    qDebug() << "Temp::Temp created";
}

// Handles one settings element per call: only the first child element is looked at, and any
// siblings after it are ignored.
void Temp::settingsTempConfig(QDomNode node)
{
    using Handler = std::function<void(const QDomElement &)>;
    // Built anew on each call because the lambdas capture this; a static table would keep pointing
    // at the first Temp object.
    const QHash<QString, Handler> handlers = {
        {QStringLiteral("tempConfig"), [this](const QDomElement &e) { roomMgr->settingsTempRoomsConfig(e); }},
        {QStringLiteral("tempIconsConfig"), [this](const QDomElement &e) { roomMgr->settingsTempIconsConfig(e); }},
        {QStringLiteral("tempUpdate"), [this](const QDomElement &e) { roomMgr->settingsTempRoomsUpdate(e); }},
        {QStringLiteral("roomsHeatConfig"), [this](const QDomElement &e) { roomMgr->settingsHeatRoomsConfig(e); }},
        {QStringLiteral("programsTempConfig"),
         [this](const QDomElement &e) { tempProgMgr->settingsProgramsConfig(e); }},
        {QStringLiteral("programsTempUpdate"),
         [this](const QDomElement &e) { tempProgMgr->settingsProgramsUpdate(e); }},
        {QStringLiteral("roomsHeatUpdate"), [this](const QDomElement &e) { roomMgr->settingsHeatRoomsUpdate(e); }},
        {QStringLiteral("radiatorsConfig"), [this](const QDomElement &e) { emit settingsRadiatorsConfig(e); }},
        {QStringLiteral("radiatorsUpdate"), [this](const QDomElement &e) { emit settingsRadiatorsUpdate(e); }},
        {QStringLiteral("hrvsConfig"), [this](const QDomElement &e) { emit settingsHrvsConfig(e); }},
        {QStringLiteral("hrvsUpdate"), [this](const QDomElement &e) { emit settingsHrvsUpdate(e); }},
        {QStringLiteral("heatZonesConfig"), [this](const QDomElement &e) { emit settingsHeatZonesConfig(e); }},
        {QStringLiteral("heatZonesUpdate"), [this](const QDomElement &e) { emit settingsHeatZonesUpdate(e); }},
        {QStringLiteral("humidityConfig"), [this](const QDomElement &e) { emit settingsHumidityConfig(e); }},
        {QStringLiteral("humidityUpdate"), [this](const QDomElement &e) { emit settingsHumidityUpdate(e); }},
        {QStringLiteral("tempSensorConfig"), [this](const QDomElement &e) { emit settingsTempSensorsConfig(e); }},
        {QStringLiteral("tempSensorUpdate"), [this](const QDomElement &e) { emit settingsTempSensorsUpdate(e); }},
        {QStringLiteral("stoveHarmonogramConfig"),
         [this](const QDomElement &e) { emit settingsStoveHarmonogramConfig(e); }},
        {QStringLiteral("stoveHarmonogramUpdate"),
         [this](const QDomElement &e) { emit settingsStoveHarmonogramUpdate(e); }},
    };
    // An empty node gives a null element with an empty tag name, which matches no handler and ends
    // in the warning below.
    const QDomElement child = node.firstChildElement();
    const auto handler = handlers.constFind(child.tagName());
    // An unknown tag must stop here, since there is no handler behind the end iterator to call.
    if (handler == handlers.constEnd()) {
        qWarning() << "Temp::settingsTempConfig unknown node name:" << child.tagName();
        return;
    }
    (*handler)(child);
}

// Applies one update command, again taken from the first child element. Most signals carry only
// ids, so a listener fetches the values from the model, which is why the model call must stay
// ahead of the emit.
void Temp::updateTempInfo(QDomNode node)
{
    const QDomElement c = node.firstChildElement();
    const QString tag = c.tagName();
    qDebug() << "Temp::updateTempInfo nodeName:" << tag;

    if (tag == QLatin1String("updateTemp")) {
        const int room_id = intAttr(c, "room_id");
        roomMgr->updateTemp(room_id, intAttr(c, "temp"), intAttr(c, "wheel"));
        emit tempUpdated(room_id);
    } else if (tag == QLatin1String("updateProgramSeq")) {
        const int sp_id = intAttr(c, "sp_id");
        const int sp_seq = intAttr(c, "sp_seq");
        // The new sp_temp goes to the model only; the signal below tells listeners which program
        // and segment to read again.
        tempProgMgr->updateProgramSeq(sp_id, sp_seq, intAttr(c, "sp_temp"));
        emit programSeqUpdated(sp_id, sp_seq);
    } else if (tag == QLatin1String("updateRoomMode")) {
        const int room_id = intAttr(c, "room_id");
        const int mode = intAttr(c, "mode");
        roomMgr->updateRoomMode(room_id, mode);
        emit roomModeUpdated(room_id, mode);
    } else if (tag == QLatin1String("updateRadiatorState")) {
        // Neither of the two models is called for devices; the signal itself carries the new state
        // to whoever keeps it.
        emit updateRadiatorState(intAttr(c, "room_id"), intAttr(c, "r_id"), intAttr(c, "graphState"));
    } else if (tag == QLatin1String("updateRadiatorName")) {
        emit updateRadiatorName(intAttr(c, "r_id"), textAttr(c, "name"));
    } else if (tag == QLatin1String("updateHrvState")) {
        emit updateHrvState(intAttr(c, "room_id"), intAttr(c, "hrv_id"), intAttr(c, "graphState"),
                            intAttr(c, "valve"));
    } else if (tag == QLatin1String("updateHrvName")) {
        emit updateHrvName(intAttr(c, "hrv_id"), textAttr(c, "name"));
    } else if (tag == QLatin1String("updateHeatZoneState")) {
        emit updateHeatZoneState(intAttr(c, "room_id"), intAttr(c, "hz_id"), intAttr(c, "graphState"));
    } else if (tag == QLatin1String("updateHeatZoneName")) {
        emit updateHeatZoneName(intAttr(c, "hz_id"), textAttr(c, "name"));
    } else if (tag == QLatin1String("updateHumidityState")) {
        emit updateHumidityState(intAttr(c, "hs_id"), intAttr(c, "humidity"));
    } else if (tag == QLatin1String("updateHumidityName")) {
        emit updateHumidityName(intAttr(c, "hs_id"), textAttr(c, "name"));
    } else if (tag == QLatin1String("updateTempSensorState")) {
        emit updateTempSensorState(intAttr(c, "sensor_id"), intAttr(c, "temp"));
    } else if (tag == QLatin1String("updateTempSensorName")) {
        emit updateTempSensorName(intAttr(c, "sensor_id"), textAttr(c, "name"));
    } else if (tag == QLatin1String("updateProgram")) {
        const int sp_id = carriedProgramId(c);
        // The model gets the command's first child, one level above the element from which
        // carriedProgramId read the id.
        tempProgMgr->programChanged(c.firstChildElement());
        emit programUpdated(sp_id);
    } else if (tag == QLatin1String("addProgram")) {
        const int sp_id = carriedProgramId(c);
        tempProgMgr->programAdded(c.firstChildElement());
        emit programAdded(sp_id);
    } else if (tag == QLatin1String("deleteProgram")) {
        const int sp_id = intAttr(c, "sp_id");
        tempProgMgr->programDeleted(sp_id);
        // Emitted after the model was told of the deletion, so listeners should work from the id
        // and not count on finding the program.
        emit programDeleted(sp_id);
    } else if (tag == QLatin1String("setTempProg")) {
        const int room_id = intAttr(c, "room_id");
        const int sp_id = intAttr(c, "sp_id");
        const int sp_seq = intAttr(c, "sp_seq");
        roomMgr->updateTempProg(room_id, sp_id, sp_seq);
        emit tempProgForRoomUpdated(room_id, sp_id, sp_seq);
    } else if (tag == QLatin1String("setAskedTemp")) {
        const int room_id = intAttr(c, "room_id");
        const int sp_id = intAttr(c, "sp_id");
        const int sp_seq = intAttr(c, "sp_seq");
        // The temperature stands between the two ids here, unlike in the signal below. All three
        // are ints, so swapped arguments would compile unnoticed.
        tempProgMgr->updateTempProgData(sp_id, intAttr(c, "askedTemp"), sp_seq);
        emit askedTempUpdated(room_id, sp_id, sp_seq);
    } else if (tag == QLatin1String("setTolerance")) {
        // No signal of this class follows a tolerance change; the rooms model alone learns of it.
        roomMgr->updateTolerance(intAttr(c, "room_id"), intAttr(c, "tolerance"));
    } else if (tag == QLatin1String("setStoveOn") || tag == QLatin1String("getTempChartData")
               || tag == QLatin1String("setTempGraphColor")) {
        // Nothing of these is shown.
    } else if (tag == QLatin1String("getTempHistory")) {
        const int room_id = intAttr(c, "room_id");
        // The model takes the whole command element, while the signal names just the room.
        roomMgr->updateTempHistory(c);
        emit tempHistoryUpdated(room_id);
    } else if (tag == QLatin1String("updateWindowsClosed")) {
        const int room_id = intAttr(c, "room_id");
        const bool closed = flagAttr(c, "windowsClosed");
        roomMgr->updateWindowsClosed(room_id, closed);
        emit windowsClosedUpdated(room_id, closed);
    } else if (tag == QLatin1String("updateAccessCard")) {
        const int room_id = intAttr(c, "room_id");
        const bool card = flagAttr(c, "accessCard");
        roomMgr->updateAccessCardStatus(room_id, card);
        emit accessCardUpdated(room_id, card);
    } else if (tag == QLatin1String("addHarmonogramRecord")) {
        // Schedule records are passed on unparsed, so the receivers read the attributes
        // themselves.
        emit harmonogramRecordAdded(c);
    } else if (tag == QLatin1String("delHarmonogramRecord")) {
        emit harmonogramRecordDeleted(c);
    } else if (tag == QLatin1String("modifyHarmonogramRecord")) {
        emit harmonogramRecordModified(c);
    } else if (tag == QLatin1String("taskActivated")) {
        emit harmonogramTaskActivated(c);
    } else {
        // Unknown commands, and nodes without a child element, are logged and dropped with no
        // state changed.
        qWarning() << "Temp::newTempReq UNKNOWND DISCARDED tagName:" << tag;
    }
}

void Temp::setDateTime(QDateTime time)
{
    // QDate counts Monday as 1 and Sunday as 7, but gives 0 for an invalid date. The check keeps
    // the last good day, while the invalid time itself is still passed on below.
    if (time.isValid())
        dayOfWeek = time.date().dayOfWeek();
    roomMgr->setDateTime(time);
    emit dateTimeSet(time);
}

// Passes the tick to listeners only; dayOfWeek and the models stay as they are, and a change of
// day comes through dayShift.
void Temp::updateTimeTick(QDateTime dateTime)
{
    emit timeTicked(dateTime);
}

void Temp::dayShift(int dayOfWeek)
{
    // The parameter hides the field of the same name, so this-> is needed for the assignment to
    // reach the field.
    this->dayOfWeek = dayOfWeek;
    // The programs are reset before the rooms shift, and the signal comes last, so listeners see
    // both models already on the new day.
    tempProgMgr->resetToFirstSegments();
    roomMgr->dayShift(dayOfWeek);
    emit dayShifted(dayOfWeek);
}

void Temp::getTempHistory(int room_id)
{
    Request request(tempModule, QStringLiteral("getTempHistory"));
    // The range is fixed at 0; callers can choose only the room.
    request.setAttribute(QStringLiteral("room_id"), room_id).setAttribute(QStringLiteral("range"), 0);
    emit sendToServer(request.document());
}

// Changes nothing locally: the room keeps its program until a setTempProg command comes in and
// updateTempInfo applies it.
void Temp::setTempProg(int room_id, int sp_id)
{
    Request request(tempModule, QStringLiteral("setTempProg"));
    request.setAttribute(QStringLiteral("room_id"), room_id).setAttribute(QStringLiteral("sp_id"), sp_id);
    emit sendToServer(request.document());
}

// sp_id and sp_seq together name the segment to change. The programs model is not touched here but
// when a setAskedTemp command arrives.
void Temp::setAskedTemp(int room_id, int askedTemp, int sp_id, int sp_seq)
{
    Request request(tempModule, QStringLiteral("setAskedTemp"));
    request.setAttribute(QStringLiteral("room_id"), room_id)
        .setAttribute(QStringLiteral("askedTemp"), askedTemp)
        .setAttribute(QStringLiteral("sp_id"), sp_id)
        .setAttribute(QStringLiteral("sp_seq"), sp_seq);
    emit sendToServer(request.document());
}

// The program stays in the model until a deleteProgram command arrives, so a request that gets no
// answer leaves it listed.
void Temp::deleteProgram(int sp_id)
{
    Request request(tempModule, QStringLiteral("deleteProgram"));
    request.setAttribute(QStringLiteral("sp_id"), sp_id);
    emit sendToServer(request.document());
}

// Without a ui the page switch is skipped, but the signal still goes out. Any sp_id other than 0
// loads that program; 0 opens an empty one.
void Temp::showEditProgram(int sp_id, int back_to_page)
{
    qDebug() << "Temp::showEditProgram sp_id:" << sp_id << " back_to_page:" << back_to_page;
    if (ui)
        ui->stackedWidget->setCurrentIndex(Singleton::getInstance()->progEditPageIdx);
    if (sp_id != 0)
        emit loadProgram(sp_id, back_to_page);
    else
        emit showEmptyProgram(back_to_page);
}

// Returns from the program editor: 0 leads to the main page and 1 to the stove page. Any other
// value leaves the current page showing, and without a ui nothing happens.
void Temp::closeStoveProgram(int back_to_page, int f_id)
{
    Q_UNUSED(f_id)
    if (!ui)
        return;
    if (back_to_page == 0)
        ui->stackedWidget->setCurrentIndex(Singleton::getInstance()->mainPageIdx);
    else if (back_to_page == 1)
        ui->stackedWidget->setCurrentIndex(Singleton::getInstance()->stovePageIdx);
}
