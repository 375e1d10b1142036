#include "heating/room-mgr.h"

#include <QDebug>
#include <QDomElement>

namespace {
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}
} // namespace

RoomMgr::RoomMgr(QObject *parent, FloorMgr *floorMgr)
    : QObject(parent)
    , floorMgr(floorMgr)
{
}

void RoomMgr::settingsRoomsConfig(QDomNode module)
{
    const QDomElement roomsConfig = module.firstChildElement(QStringLiteral("roomsConfig"));
    if (!roomsConfig.isNull())
        createRoomsMap(roomsConfig);
}

void RoomMgr::createRoomsMap(QDomNode roomsConfig)
{
    for (QDomElement e = roomsConfig.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        RoomDataStruct room;
        room.room_id = intAttr(e, "room_id");
        room.name = e.attribute(QStringLiteral("name"));
        room.f_id = intAttr(e, "f_id");
        roomMap.insert(room.room_id, room);
    }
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

QString RoomMgr::getRoomCN(int room_id) const
{
    const auto it = roomMap.constFind(room_id);
    if (it == roomMap.constEnd()) {
        qWarning() << "RoomMgr::getRoomCN there is no room_id:" << room_id;
        return QString();
    }
    return it->name;
}

void RoomMgr::clear()
{
    roomMap.clear();
}

std::optional<QString> RoomMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    if (type != ActorHeating || what != Text::Name || !roomMap.contains(id))
        return std::nullopt;
    return roomMap.value(id).name;
}

int RoomMgr::actorRoomId(PanelActorTypes type, int id) const
{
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
