/*
 * Keeps the valves and their floor icons in two maps that the rest of the class reads and changes.
 * A config node creates or replaces valve records; update nodes and the single-value slots only
 * touch valves already stored, so a config has to come first. Lookups by id warn and give a
 * fallback for an unknown valve, while the actor queries answer the same case silently.
 */
#include "heating/hrv-mgr.h"

#include "heating/device-icons.h"

#include <QDebug>
#include <QDomElement>

using DeviceIcons::intAttr;

HrvMgr::HrvMgr(QObject *parent)
    : QObject(parent)
{
}

void HrvMgr::settingsHrvsConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    // Nothing is cleared first: a valve absent from a later config stays in the map until clear()
    // runs.
    for (const QDomElement &e : DeviceIcons::listOf(config, "hrvs")) {
        HrvDataStruct h;
        h.hrv_id = intAttr(e, "hrv_id");
        // Only positive ids are stored, so id 0 stays free to mean "no valve", as in a default
        // HrvDataStruct.
        if (h.hrv_id <= 0) {
            qDebug() << "HrvMgr::settingsHrvsConfig DISCARDED hrv_id:" << e.attribute(QStringLiteral("hrv_id"));
            continue;
        }
        h.room_id = intAttr(e, "room_id");
        h.name = e.attribute(QStringLiteral("name"));
        h.graphState = intAttr(e, "graphState");
        h.valve = intAttr(e, "valve");
        // Replaces the whole record of that id; if one document lists an id twice, the last entry
        // wins.
        hrvMap.insert(h.hrv_id, h);
    }
    DeviceIcons::readIcons(config, "hrv_id", "HrvMgr::settingsHrvsConfig", hrvIconMap);
}

void HrvMgr::settingsHrvsUpdate(QDomNode node)
{
    qDebug() << "HrvMgr::settingsHrvsUpdate tagName:" << node.toElement().tagName();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // Unlike updateHrvState, an unknown id is passed over without a warning, and the remaining
        // elements are still applied.
        const auto it = hrvMap.find(intAttr(e, "hrv_id"));
        if (it == hrvMap.end())
            continue;
        it->graphState = intAttr(e, "graphState");
        it->valve = intAttr(e, "valve");
    }
}

// room_id is only logged. The room stored by the config stays as it is, even if the two differ.
void HrvMgr::updateHrvState(int room_id, int hrv_id, int graphState, int valve)
{
    qDebug() << "HrvMgr::updateHrvState room_id:" << room_id << " hrv_id:" << hrv_id << " graphState:" << graphState;
    const auto it = hrvMap.find(hrv_id);
    if (it == hrvMap.end()) {
        qWarning() << "HrvMgr::updateHrvState there is no hrv_id:" << hrv_id;
        return;
    }
    it->graphState = graphState;
    it->valve = valve;
}

void HrvMgr::updateHrvName(int hrv_id, QString name)
{
    const auto it = hrvMap.find(hrv_id);
    if (it == hrvMap.end()) {
        qWarning() << "HrvMgr::updateHrvName there is no hrv_id:" << hrv_id;
        return;
    }
    it->name = name;
    // Sent after the record is changed, so a directly connected slot that calls getNameById
    // already gets the new name.
    emit hrvNameUpdated(hrv_id, name);
}

// Walks the whole map, so ids come out in ascending order; a room without valves gives an empty
// list.
QList<int> HrvMgr::getHrvsForRoom(int room_id) const
{
    QList<int> ids;
    for (const HrvDataStruct &h : hrvMap) {
        if (h.room_id == room_id)
            ids.append(h.hrv_id);
    }
    return ids;
}

QString HrvMgr::getNameById(int hrv_id) const
{
    const auto it = hrvMap.constFind(hrv_id);
    if (it == hrvMap.constEnd()) {
        qWarning() << "HrvMgr::getNameById there is no hrv_id:" << hrv_id;
        return tr("Nieznany hrv");
    }
    return it->name;
}

int HrvMgr::getRoomId(int hrv_id) const
{
    const auto it = hrvMap.constFind(hrv_id);
    if (it == hrvMap.constEnd()) {
        qWarning() << "HrvMgr::getRoomId there is no hrv_id:" << hrv_id;
        // The same 0 that a record without a room carries, so only the warning tells the two cases
        // apart.
        return 0;
    }
    return it->room_id;
}

const HrvDataStruct *HrvMgr::getHrvStruct(int hrv_id) const
{
    const auto it = hrvMap.constFind(hrv_id);
    if (it == hrvMap.constEnd()) {
        qWarning() << "HrvMgr::getHrvStruct there is no hrv_id:" << hrv_id;
        return nullptr;
    }
    return &it.value();
}

void HrvMgr::clear()
{
    hrvMap.clear();
    hrvIconMap.clear();
}

std::optional<QString> HrvMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    const auto it = hrvMap.constFind(id);
    // The type must be tested as well as the id, since another actor kind may use the same number.
    if (type != ActorHrv || what != Text::Name || it == hrvMap.constEnd())
        return std::nullopt;
    return it->name;
}

int HrvMgr::actorRoomId(PanelActorTypes type, int id) const
{
    // value() yields a default record for an unknown id, whose room_id is 0, so no separate check
    // or warning is needed.
    return type == ActorHrv ? hrvMap.value(id).room_id : 0;
}

QList<ActorRecord> HrvMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type != ActorHrv)
        return records;
    for (const HrvDataStruct &h : hrvMap) {
        ActorRecord record;
        record.id = h.hrv_id;
        record.name = h.name;
        record.room_id = h.room_id;
        records.append(record);
    }
    return records;
}

QList<IconDataStruct> HrvMgr::actorIcons(PanelActorTypes type) const
{
    return type == ActorHrv ? hrvIconMap.values() : QList<IconDataStruct>();
}
