/*
 * Keeps one record per room, merged from several sources: names and floors from the room
 * configuration, heating state from the temperature and heat elements, and single changes from the
 * update slots. The order matters, since the room configuration replaces whole records and the
 * temperature elements reset the heating mode that the heat elements set. From these records and
 * the program model it works out each room's asked temperature on demand, storing no result. It
 * also decides when a room's temperature history has to be requested again.
 */
#include "heating/room-mgr.h"

#include "core/helper.h"
#include "core/input-bounds.h"
#include "heating/temp-prog-mgr.h"

#include <QDebug>
#include <QStringList>

namespace {
// In tenths of a degree: asked temperatures are held between 5.0 and 30.0 degrees.
const int minAskedTemp = 50;
const int maxAskedTemp = 300;
const int defaultWheelMax = 51;
const int defaultWheelType = 1;
// A history older than this is fetched again.
const int historyMaxAgeSecs = 3600;

// A missing attribute and a text that is no number both read as 0, which is why the id checks
// below refuse 0.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

int tempAttr(const QDomElement &e, const char *name)
{
    return InputBounds::temperature(intAttr(e, name), name);
}

// Any number but 0 is true; a word such as "true" is no number, reads as 0 and so gives false.
bool flagAttr(const QDomElement &e, const char *name)
{
    return intAttr(e, name) != 0;
}

// Four integers joined by "x"; a part the controller left out reads as 0.
void readQuad(const QDomElement &e, const char *name, int (&values)[4])
{
    // "3x7" gives 3, 7, 0, 0 and a warning. A missing attribute splits into one empty part and
    // gives four zeros; parts after the fourth are ignored.
    const QStringList parts = e.attribute(QString::fromLatin1(name)).split(QLatin1Char('x'));
    if (parts.size() < 4)
        qWarning() << "RoomMgr::settingsTempIconsConfig short" << name << "of icon_id:" << intAttr(e, "icon_id")
                   << "parts:" << parts.size();
    for (int i = 0; i < 4; ++i)
        values[i] = i < parts.size() ? parts.at(i).toInt() : 0;
}

// Room ids are positive; anything else is a malformed record.
bool validRoomId(int room_id, const char *where)
{
    if (room_id > 0)
        return true;
    qWarning() << where << "invalid room_id:" << room_id;
    return false;
}

// The largest number of devices of one kind in any room; fills the rooms'
// lists from the device model on first use and caches a positive maximum.
int maxDevices(QMap<int, RoomDataStruct> &rooms, QList<int> RoomHeatStruct::*list,
               const RoomMgr::DeviceLookup &lookup, int &cached)
{
    // With lists of 2, 5 and 3 ids the first call returns 5, and later calls return it without
    // looking at the rooms. A result of 0 is not kept, so a lookup set later still gets its turn.
    if (cached > 0)
        return cached;
    for (RoomDataStruct &room : rooms) {
        QList<int> &ids = room.heat.*list;
        // Only an empty list is asked for, and the ids are stored in the room itself, hence the
        // non-const reference. The lookup is tested first because calling an empty std::function
        // throws.
        if (ids.isEmpty() && lookup)
            ids = lookup(room.room_id);
        cached = qMax(cached, int(ids.size()));
    }
    return cached;
}
} // namespace

RoomMgr::RoomMgr(QObject *parent, FloorMgr *floorMgr, TempProgMgr *tempProgMgr)
    : QObject(parent)
    , floorMgr(floorMgr)
    , tempProgMgr(tempProgMgr)
    , clock(&QDateTime::currentDateTime)
{
}

void RoomMgr::setClock(Clock value)
{
    // An empty clock brings the system time back, so clock() always has a function to call.
    clock = value ? std::move(value) : Clock(&QDateTime::currentDateTime);
}

void RoomMgr::setRadiatorLookup(DeviceLookup lookup)
{
    radiatorLookup = std::move(lookup);
}

void RoomMgr::setHeatZoneLookup(DeviceLookup lookup)
{
    heatZoneLookup = std::move(lookup);
}

void RoomMgr::setHrvLookup(DeviceLookup lookup)
{
    hrvLookup = std::move(lookup);
}

// Takes a plain int because the mode is stored as the controller sent it and may match none of the
// named states.
QString RoomMgr::getTempModeName(int mode)
{
    switch (mode) {
    case TempModeOff:
        return tr("Kontrola wyłączona");
    case TempModeOptimal:
        return tr("Temperatura optymalna");
    case TempModeHeating:
        return tr("Grzanie pomieszczenia");
    case TempModeCooling:
        return tr("Chłodzenie pomieszczenia");
    case TempModeWindowsOpen:
        return tr("Otwarte okna");
    default:
        return tr("Nieznany stan");
    }
}

// Finds the room or adds a record that holds nothing but its id. The id is written into the record
// as well as used as key, since readers of the map take it from room_id.
RoomDataStruct &RoomMgr::roomRecord(int room_id)
{
    auto it = roomMap.find(room_id);
    if (it == roomMap.end()) {
        RoomDataStruct room;
        room.room_id = room_id;
        it = roomMap.insert(room_id, room);
    }
    return it.value();
}

void RoomMgr::settingsRoomsConfig(QDomNode module)
{
    const QDomElement roomsConfig = module.firstChildElement(QStringLiteral("roomsConfig"));
    // A document without this element leaves the rooms as they are.
    if (!roomsConfig.isNull())
        createRoomsMap(roomsConfig);
}

// Each listed room gets a fresh record, so its heating state, history and device lists start from
// their defaults. The temperature and heat elements therefore have to be read after this one.
// Rooms not listed are left alone.
void RoomMgr::createRoomsMap(QDomNode roomsConfig)
{
    for (QDomElement e = roomsConfig.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        RoomDataStruct room;
        room.room_id = intAttr(e, "room_id");
        if (!validRoomId(room.room_id, "RoomMgr::createRoomsMap"))
            continue;
        room.name = e.attribute(QStringLiteral("name"));
        room.f_id = intAttr(e, "f_id");
        roomMap.insert(room.room_id, room);
    }
}

void RoomMgr::settingsTempRoomsConfig(QDomNode tempConfig)
{
    for (QDomElement e = tempConfig.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int room_id = intAttr(e, "room_id");
        if (!validRoomId(room_id, "RoomMgr::settingsTempRoomsConfig"))
            continue;
        RoomDataStruct &room = roomRecord(room_id);
        room.heatcfg = flagAttr(e, "heatcfg");
        room.coolcfg = flagAttr(e, "coolcfg");
        room.temp = tempAttr(e, "temp");
        room.wheel = tempAttr(e, "wheel");
        // The two attributes count only as a pair: wheelMax="40" without wheelType gives 51 and 1,
        // not 40 and 1.
        if (e.hasAttribute(QStringLiteral("wheelMax")) && e.hasAttribute(QStringLiteral("wheelType"))) {
            room.wheelMax = InputBounds::clamped(intAttr(e, "wheelMax"), 0, InputBounds::maxWheel, "wheelMax");
            room.wheelType = intAttr(e, "wheelType");
        } else {
            room.wheelMax = defaultWheelMax;
            room.wheelType = defaultWheelType;
        }
        // The heat element supplies the real mode, so it must be read after this one; in the other
        // order its mode would be overwritten with off. Program, tolerance and the other heat
        // values are kept.
        room.heat.mode = TempModeOff;
        room.windowsClosed = flagAttr(e, "windowsClosed");
        room.accessCard = flagAttr(e, "accessCard");
    }
}

// Changes known rooms only, where the configuration would add them, and leaves wheelMax and
// wheelType as configured.
void RoomMgr::settingsTempRoomsUpdate(QDomNode tempUpdate)
{
    for (QDomElement e = tempUpdate.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int room_id = intAttr(e, "room_id");
        auto it = roomMap.find(room_id);
        if (it == roomMap.end()) {
            qWarning() << "RoomMgr::settingsTempRoomsUpdate there is no room_id:" << room_id;
            continue;
        }
        it->heatcfg = flagAttr(e, "heatcfg");
        it->coolcfg = flagAttr(e, "coolcfg");
        it->temp = tempAttr(e, "temp");
        it->wheel = tempAttr(e, "wheel");
        it->windowsClosed = flagAttr(e, "windowsClosed");
        it->accessCard = flagAttr(e, "accessCard");
        // As in the configuration, the mode is off until a heat element read afterwards sets it.
        it->heat.mode = TempModeOff;
    }
}

void RoomMgr::settingsHeatRoomsConfig(QDomNode roomsHeatConfig)
{
    for (QDomElement e = roomsHeatConfig.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int room_id = intAttr(e, "room_id");
        if (!validRoomId(room_id, "RoomMgr::settingsHeatRoomsConfig"))
            continue;
        // Writes into the stored record, adding the room if needed. Each of the five values is
        // overwritten, with 0 where its attribute is missing, while the device lists stay.
        RoomHeatStruct &heat = roomRecord(room_id).heat;
        heat.stoveon = intAttr(e, "stoveon");
        heat.mode = intAttr(e, "mode");
        heat.tolerance = intAttr(e, "tolerance");
        heat.tempvent = tempAttr(e, "tempvent");
        heat.program = intAttr(e, "program");
    }
}

void RoomMgr::settingsHeatRoomsUpdate(QDomNode roomsHeatUpdate)
{
    // The update has the same form as the configuration, so it too adds a room not yet known,
    // unlike settingsTempRoomsUpdate.
    settingsHeatRoomsConfig(roomsHeatUpdate);
}

void RoomMgr::settingsTempIconsConfig(QDomNode tempIconsConfig)
{
    for (QDomElement e = tempIconsConfig.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        RoomIconStruct icon;
        icon.room_id = intAttr(e, "room_id");
        icon.icon_id = intAttr(e, "icon_id");
        // An icon needs its room in the map already, so the icons have to be read after the rooms.
        // A repeated icon_id replaces the earlier icon.
        if (icon.icon_id <= 0 || !roomMap.contains(icon.room_id)) {
            qWarning() << "RoomMgr::settingsTempIconsConfig DISCARDED icon_id:" << icon.icon_id
                       << "room_id:" << icon.room_id;
            continue;
        }
        icon.x = intAttr(e, "x");
        icon.y = intAttr(e, "y");
        icon.scale_x = intAttr(e, "scale_x");
        icon.scale_y = intAttr(e, "scale_y");
        icon.cd_id = intAttr(e, "cd_id");
        icon.eid = intAttr(e, "eid");
        icon.f_id = intAttr(e, "f_id");
        readQuad(e, "other", icon.other);
        readQuad(e, "other_orig", icon.other_orig);
        roomIconMap.insert(icon.icon_id, icon);
    }
}

void RoomMgr::updateTemp(int room_id, int temp, int wheel)
{
    auto it = roomMap.find(room_id);
    if (it == roomMap.end()) {
        qWarning() << "RoomMgr::updateTemp there is no room_id:" << room_id;
        return;
    }
    // Live values pass the same bounds function as those read from documents.
    it->temp = InputBounds::temperature(temp, "RoomMgr::updateTemp temp");
    it->wheel = InputBounds::temperature(wheel, "RoomMgr::updateTemp wheel");
}

void RoomMgr::updateRoomMode(int room_id, int mode)
{
    // A positive id without a record gets one here, whereas updateTemp ignores such a room with a
    // warning.
    if (validRoomId(room_id, "RoomMgr::updateRoomMode"))
        roomRecord(room_id).heat.mode = mode;
}

void RoomMgr::updateTolerance(int room_id, int tolerance)
{
    if (validRoomId(room_id, "RoomMgr::updateTolerance"))
        roomRecord(room_id).heat.tolerance = tolerance;
}

void RoomMgr::updateTempProg(int room_id, int sp_id, int sp_seq)
{
    // The sequence is not stored: getSpSeqForRoom asks the program model for the current one each
    // time.
    Q_UNUSED(sp_seq)
    if (validRoomId(room_id, "RoomMgr::updateTempProg"))
        roomRecord(room_id).heat.program = sp_id;
}

void RoomMgr::updateWindowsClosed(int room_id, bool windowsClosed)
{
    auto it = roomMap.find(room_id);
    if (it == roomMap.end()) {
        qWarning() << "RoomMgr::updateWindowsClosed there is no room_id:" << room_id;
        return;
    }
    it->windowsClosed = windowsClosed;
}

void RoomMgr::updateAccessCardStatus(int room_id, bool accessCard)
{
    auto it = roomMap.find(room_id);
    if (it == roomMap.end()) {
        qWarning() << "RoomMgr::updateAccessCardStatus there is no room_id:" << room_id;
        return;
    }
    it->accessCard = accessCard;
}

void RoomMgr::updateTempHistory(QDomElement getTempHistory)
{
    const int room_id = intAttr(getTempHistory, "room_id");
    auto it = roomMap.find(room_id);
    if (it == roomMap.end()) {
        qWarning() << "RoomMgr::updateTempHistory there is no room_id:" << room_id;
        return;
    }
    for (QDomElement e = getTempHistory.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QTime time = Helper::timeFromText(e.attribute(QStringLiteral("d")), QStringLiteral("hh:mm"));
        if (!time.isValid()) {
            qWarning() << "RoomMgr::updateTempHistory invalid time:" << e.attribute(QStringLiteral("d"))
                       << "room_id:" << room_id;
            continue;
        }
        // Samples are keyed by time of day without a date and merged into those already held, so a
        // new value for 10:30 replaces the earlier one.
        it->tempHistory.insert(time, tempAttr(e, "ct"));
    }
    // Stamped even if no sample was usable: an empty answer also counts as fresh for an hour.
    // Dropping the wait lets askTempHistory go by this stamp alone.
    it->tempHistoryTime = clock();
    historyAsked.remove(room_id);
}

void RoomMgr::setDateTime(QDateTime time)
{
    // Qt counts the days from 1 for Monday to 7 for Sunday; an invalid time keeps the day known so
    // far.
    if (time.isValid())
        dayOfWeek = time.date().dayOfWeek();
}

void RoomMgr::dayShift(int dayOfWeek)
{
    this->dayOfWeek = dayOfWeek;
}

bool RoomMgr::isHeatCfg(int room_id) const
{
    return roomMap.value(room_id).heatcfg;
}

int RoomMgr::getSpIdForRoom(int room_id) const
{
    // Asked for every icon of a layer on each program change: no copy of the record.
    const auto it = roomMap.constFind(room_id);
    return it == roomMap.constEnd() ? 0 : it->heat.program;
}

// Gives 0 for an unknown room and also when there is no program model, which the constructor
// allows.
int RoomMgr::getSpSeqForRoom(int room_id) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd() || !tempProgMgr)
        return 0;
    return tempProgMgr->getCurrSeqFromProg(it->heat.program);
}

int RoomMgr::getAskedTempForRoom(int room_id) const
{
    qDebug() << "RoomMgr::getAskedTempForRoom room_id:" << room_id;
    return askedTempWith(room_id, getPureAskedTempForRoom(room_id));
}

// Open windows come first, then a strict program, then the wheel. With the wheel at -15 a program
// temperature of 210 gives 195; with the wheel at 20, 290 makes 310 and is cut to 300.
int RoomMgr::askedTempWith(int room_id, int programAsked) const
{
    const auto it = roomMap.constFind(room_id);
    // Bounding 0 gives 50, so an unknown room is asked for the lowest temperature, not for 0.
    if (it == roomMap.constEnd())
        return normalizeAskedTemp(0);
    // The venting temperature is returned as stored: neither the wheel nor the 50 to 300 limits
    // apply to it.
    if (it->heat.mode == TempModeWindowsOpen)
        return it->heat.tempvent;
    // A strict program shuts out the wheel, and its temperature is passed on without the limits.
    if (tempProgMgr && tempProgMgr->isProgramStrict(it->heat.program))
        return programAsked;
    return normalizeAskedTemp(programAsked + it->wheel);
}

// The program's own temperature, before wheel, open windows and limits are considered; 0 without a
// room or a program model.
int RoomMgr::getPureAskedTempForRoom(int room_id) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd() || !tempProgMgr)
        return 0;
    return tempProgMgr->getAskedTempFromProg(it->heat.program);
}

int RoomMgr::normalizeAskedTemp(int askedTemp) const
{
    return qBound(minAskedTemp, askedTemp, maxAskedTemp);
}

// The 0 for an unknown room looks the same as a measured 0.0 degrees; only the warning tells them
// apart.
int RoomMgr::getTempForRoom(int room_id) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd()) {
        qWarning() << "RoomMgr::getTempForRoom there is no room_id:" << room_id;
        return 0;
    }
    return it->temp;
}

int RoomMgr::getWheelForRoom(int room_id) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd()) {
        qWarning() << "RoomMgr::getWheelForRoom there is no room_id:" << room_id;
        return 0;
    }
    return it->wheel;
}

int RoomMgr::getWheelMaxForRoom(int room_id) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd()) {
        qWarning() << "RoomMgr::getWheelMaxForRoom there is no room_id:" << room_id;
        return 0;
    }
    return it->wheelMax;
}

int RoomMgr::getWheelTypeForRoom(int room_id) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd()) {
        qWarning() << "RoomMgr::getWheelTypeForRoom there is no room_id:" << room_id;
        return 0;
    }
    return it->wheelType;
}

// The stored number is cast without a check, so a switch over the result needs a default branch.
tempModes RoomMgr::getTempMode(int room_id) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd()) {
        qWarning() << "RoomMgr::getTempMode there is no room_id:" << room_id;
        return TempModeOff;
    }
    return static_cast<tempModes>(it->heat.mode);
}

QString RoomMgr::getRoomName(int room_id) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd()) {
        qWarning() << "RoomMgr::getRoomName there is no room_id:" << room_id;
        return tr("Nieznany pokój");
    }
    return it->name;
}

// Gives the same name as getRoomName, but an empty string instead of a placeholder for an unknown
// room.
QString RoomMgr::getRoomCN(int room_id) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd()) {
        qWarning() << "RoomMgr::getRoomCN there is no room_id:" << room_id;
        return QString();
    }
    return it->name;
}

bool RoomMgr::isProgramUsed(int sp_id) const
{
    for (const RoomDataStruct &room : roomMap) {
        // A room without heating configured does not count as a user, even if its record holds
        // this program.
        if (room.heatcfg && room.heat.program == sp_id)
            return true;
    }
    return false;
}

QString RoomMgr::getRoomsForProgram(int sp_id) const
{
    // The list goes into a rich-text question: names are escaped.
    QString rooms;
    for (const RoomDataStruct &room : roomMap) {
        if (room.heat.program == sp_id)
            rooms += QStringLiteral("\"%1\"<br>").arg(getRoomCN(room.room_id).toHtmlEscaped());
    }
    return rooms;
}

// The caller gets its own value of the map, which later history replies do not change.
QMap<QTime, int> RoomMgr::getTempHistory(int room_id) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd()) {
        qWarning() << "RoomMgr::getTempHistory there is no room_id:" << room_id;
        return {};
    }
    return it->tempHistory;
}

void RoomMgr::askTempHistory(int room_id)
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd()) {
        qWarning() << "RoomMgr::askTempHistory there is no room_id:" << room_id;
        return;
    }
    const QDateTime now = clock();
    // A reply stamped 10:00:00 still serves at 11:00:00; from 11:00:01 on a new request may go
    // out. A null stamp means that no reply has come yet.
    if (!it->tempHistoryTime.isNull() && it->tempHistoryTime.addSecs(historyMaxAgeSecs) >= now)
        return;
    // A clock set back since the request ends its wait too.
    const auto asked = historyAsked.constFind(room_id);
    // A request sent at 10:00:00 holds back another at 10:00:14 but no longer at 10:00:15. If the
    // clock now reads 9:50, the request lies in the future and does not hold anything back.
    if (asked != historyAsked.constEnd() && *asked <= now && asked->addSecs(historyWaitSecs) > now)
        return;
    // Noted before the signal goes out: if a slot delivers the answer at once, updateTempHistory
    // can remove the entry. Noted afterwards, it would stay behind and block the next request.
    historyAsked.insert(room_id, now);
    emit getRoomTempHistory(room_id);
}

void RoomMgr::endHistoryWaits()
{
    // An answer to a request sent over the lost link will not come, so the next opening may ask
    // without sitting out the rest of the 15 seconds.
    historyAsked.clear();
}

// The given range is only ever widened: 180 to 220 with samples 175 and 230 becomes 175 to 230,
// while samples inside it, or no samples, leave it unchanged. The result holds the minimum first.
QList<int> RoomMgr::getTempHistoryMinMax(int room_id, int min, int max) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd()) {
        qWarning() << "RoomMgr::getTempHistoryMinMax there is no room_id:" << room_id;
        return {min, max};
    }
    for (int value : it->tempHistory) {
        if (value > max)
            max = value;
        if (value < min)
            min = value;
    }
    return {min, max};
}

// The member pointer tells maxDevices which of a room's lists to fill and measure. That filling
// changes the rooms, so this getter and the two after it are not const.
int RoomMgr::getMaxRadiatorsNum()
{
    return maxDevices(roomMap, &RoomHeatStruct::radiators, radiatorLookup, maxRadiatorsNum);
}

int RoomMgr::getMaxHeatZonesNum()
{
    return maxDevices(roomMap, &RoomHeatStruct::heatZones, heatZoneLookup, maxHeatZonesNum);
}

int RoomMgr::getMaxHrvsNum()
{
    return maxDevices(roomMap, &RoomHeatStruct::hrvs, hrvLookup, maxHrvsNum);
}

void RoomMgr::clear()
{
    roomMap.clear();
    roomIconMap.clear();
    historyAsked.clear();
    // The counts have to go with the rooms, because maxDevices returns a positive one without
    // looking at the map. Lookups, clock and day of the week are kept.
    maxRadiatorsNum = 0;
    maxHeatZonesNum = 0;
    maxHrvsNum = 0;
}

std::optional<QString> RoomMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    if (type != ActorHeating || what != Text::Name || !roomMap.contains(id))
        return std::nullopt;
    return roomMap.value(id).name;
}

int RoomMgr::actorRoomId(PanelActorTypes type, int id) const
{
    // For heating actors the actor id is the room id itself, so only its presence is checked.
    return type == ActorHeating && roomMap.contains(id) ? id : 0;
}

QList<ActorRecord> RoomMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type != ActorHeating)
        return records;
    for (const RoomDataStruct &room : roomMap) {
        ActorRecord r;
        r.id = room.room_id;
        r.name = room.name;
        r.room_id = room.room_id;
        records.append(r);
    }
    return records;
}

QList<IconDataStruct> RoomMgr::actorIcons(PanelActorTypes type) const
{
    QList<IconDataStruct> icons;
    if (type != ActorHeating)
        return icons;
    // Copies the fields shared with other icon kinds and makes the room the owner; other and
    // other_orig are not passed on and can be read from roomIconMap only.
    for (const RoomIconStruct &room : roomIconMap) {
        IconDataStruct icon;
        icon.owner_id = room.room_id;
        icon.icon_id = room.icon_id;
        icon.x = room.x;
        icon.y = room.y;
        icon.eid = room.eid;
        icon.cd_id = room.cd_id;
        icon.f_id = room.f_id;
        icon.scale_x = room.scale_x;
        icon.scale_y = room.scale_y;
        icons.append(icon);
    }
    return icons;
}
