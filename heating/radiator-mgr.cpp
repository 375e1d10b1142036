/*
 * Holds the radiators and their icon placements in two maps, which the controller's XML fills. A
 * configuration element inserts whole records; the update element and the single-value calls then
 * change only records already there, so the configuration has to be read first. Lookups by id and
 * by room read the same map, and the actor methods answer from it only when asked for the radiator
 * kind.
 */
#include "heating/radiator-mgr.h"

#include "heating/device-icons.h"

#include <QDebug>
#include <QDomElement>

using DeviceIcons::intAttr;

RadiatorMgr::RadiatorMgr(QObject *parent)
    : QObject(parent)
{
}

// A record with an id already in the map is replaced whole. Radiators absent from the element are
// not removed here; emptying the map is left to clear().
void RadiatorMgr::settingsRadiatorsConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    for (const QDomElement &e : DeviceIcons::listOf(config, "radiators")) {
        RadiatorRadStruct r;
        r.r_id = intAttr(e, "r_id");
        // The raw attribute text is logged, since the parsed number would not show what the
        // document really held.
        if (r.r_id <= 0) {
            qDebug() << "RadiatorMgr::settingsRadiatorsConfig DISCARDED r_id:" << e.attribute(QStringLiteral("r_id"));
            continue;
        }
        r.room_id = intAttr(e, "room_id");
        r.name = e.attribute(QStringLiteral("name"));
        r.graphState = intAttr(e, "graphState");
        radiatorMap.insert(r.r_id, r);
    }
    DeviceIcons::readIcons(config, "r_id", "RadiatorMgr::settingsRadiatorsConfig", radiatorIconMap);
}

void RadiatorMgr::settingsRadiatorsUpdate(QDomNode node)
{
    qDebug() << "RadiatorMgr::settingsRadiatorsUpdate tagName:" << node.toElement().tagName();
    // Children are matched by their r_id, whatever their tag. Only graphState is taken, so name
    // and room stay as configured, and an id not in the map is passed over without a warning.
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const auto it = radiatorMap.find(intAttr(e, "r_id"));
        if (it != radiatorMap.end())
            it->graphState = intAttr(e, "graphState");
    }
}

// The radiator is found by r_id alone; room_id is only logged.
void RadiatorMgr::updateRadiatorState(int room_id, int r_id, int graphState)
{
    qDebug() << "RadiatorMgr::updateRadiatorState room_id:" << room_id << " r_id:" << r_id
             << " graphState:" << graphState;
    const auto it = radiatorMap.find(r_id);
    if (it == radiatorMap.end()) {
        qWarning() << "RadiatorMgr::updateRadiatorState there is no r_id:" << r_id;
        return;
    }
    it->graphState = graphState;
}

void RadiatorMgr::updateRadiatorName(int r_id, QString name)
{
    const auto it = radiatorMap.find(r_id);
    if (it == radiatorMap.end()) {
        qWarning() << "RadiatorMgr::updateRadiatorName there is no r_id:" << r_id;
        return;
    }
    it->name = name;
    // Sent after the record is changed, so a slot that reads the name back through getNameById
    // gets the new one.
    emit radiatorNameUpdated(r_id, name);
}

// Scans all radiators; the ids come out ascending because QMap iterates in key order. A room
// without radiators gives an empty list.
QList<int> RadiatorMgr::getRadiatorsForRoom(int room_id) const
{
    QList<int> ids;
    for (const RadiatorRadStruct &r : radiatorMap) {
        if (r.room_id == room_id)
            ids.append(r.r_id);
    }
    return ids;
}

QString RadiatorMgr::getNameById(int r_id) const
{
    const auto it = radiatorMap.constFind(r_id);
    if (it == radiatorMap.constEnd()) {
        qWarning() << "RadiatorMgr::getNameById there is no r_id:" << r_id;
        return tr("Nieznany radiator");
    }
    return it->name;
}

int RadiatorMgr::getRoomId(int r_id) const
{
    const auto it = radiatorMap.constFind(r_id);
    if (it == radiatorMap.constEnd()) {
        qWarning() << "RadiatorMgr::getRoomId there is no r_id:" << r_id;
        return 0;
    }
    return it->room_id;
}

// The address is that of the record inside the map, not of a copy, so callers must not keep it
// across changes to the map.
const RadiatorRadStruct *RadiatorMgr::getRadiatorStruct(int r_id) const
{
    const auto it = radiatorMap.constFind(r_id);
    if (it == radiatorMap.constEnd()) {
        qWarning() << "RadiatorMgr::getRadiatorStruct there is no r_id:" << r_id;
        return nullptr;
    }
    return &it.value();
}

void RadiatorMgr::clear()
{
    radiatorMap.clear();
    radiatorIconMap.clear();
}

// An unknown id gives nullopt without a warning, where getNameById would give a placeholder name.
std::optional<QString> RadiatorMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    const auto it = radiatorMap.constFind(id);
    if (type != ActorRadiator || what != Text::Name || it == radiatorMap.constEnd())
        return std::nullopt;
    return it->name;
}

int RadiatorMgr::actorRoomId(PanelActorTypes type, int id) const
{
    // For an unknown id value() returns a default record, whose room_id is 0, the same answer
    // another actor kind gets.
    return type == ActorRadiator ? radiatorMap.value(id).room_id : 0;
}

QList<ActorRecord> RadiatorMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type != ActorRadiator)
        return records;
    for (const RadiatorRadStruct &r : radiatorMap) {
        ActorRecord record;
        record.id = r.r_id;
        record.name = r.name;
        record.room_id = r.room_id;
        records.append(record);
    }
    return records;
}

QList<IconDataStruct> RadiatorMgr::actorIcons(PanelActorTypes type) const
{
    return type == ActorRadiator ? radiatorIconMap.values() : QList<IconDataStruct>();
}
