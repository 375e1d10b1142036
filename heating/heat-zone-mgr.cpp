/*
 * Keeps the heat zones and their floor-plan icons in two maps and answers lookups on them. The
 * config document fills both maps; update documents and single commands then overwrite fields of
 * zones already stored, and an id that is not stored is logged and dropped. Of the changes, just a
 * rename emits a signal, so a new state has to reach the displays by another route. The actor
 * methods offer the same records in a general form and answer for ActorHeatZone alone.
 */
#include "heating/heat-zone-mgr.h"

#include "heating/device-icons.h"

#include <QDebug>
#include <QDomElement>

using DeviceIcons::intAttr;

HeatZoneMgr::HeatZoneMgr(QObject *parent)
    : QObject(parent)
{
}

void HeatZoneMgr::settingsHeatZonesConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    // Zones are merged by id: one sent again replaces the stored record whole, and one left out of
    // a second config stays until clear().
    for (const QDomElement &e : DeviceIcons::listOf(config, "zones")) {
        HeatZoneStruct z;
        z.hz_id = intAttr(e, "hz_id");
        // Stored ids are positive, so none can be mistaken for the hz_id 0 of a
        // default-constructed zone.
        if (z.hz_id <= 0) {
            qDebug() << "HeatZoneMgr::settingsHeatZonesConfig DISCARDED hz_id:" << e.attribute(QStringLiteral("hz_id"));
            continue;
        }
        z.icon_id = intAttr(e, "icon_id");
        z.room_id = intAttr(e, "room_id");
        z.graphState = intAttr(e, "graphState");
        z.name = e.attribute(QStringLiteral("name"));
        heatZoneMap.insert(z.hz_id, z);
    }
    DeviceIcons::readIcons(config, "hz_id", "HeatZoneMgr::settingsHeatZonesConfig", heatZoneIconMap);
}

void HeatZoneMgr::settingsHeatZonesUpdate(QDomNode node)
{
    qDebug() << "HeatZoneMgr::settingsHeatZonesUpdate tagName:" << node.toElement().tagName();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int hz_id = intAttr(e, "hz_id");
        const auto it = heatZoneMap.find(hz_id);
        if (it == heatZoneMap.end()) {
            qWarning() << "HeatZoneMgr::settingsHeatZonesUpdate there is no hz_id:" << hz_id;
            continue;
        }
        // An update carries over the state alone; name, room and icon id stay as the config gave
        // them.
        it->graphState = intAttr(e, "graphState");
    }
}

void HeatZoneMgr::updateHeatZoneState(int hz_id, int graphState)
{
    qDebug() << "HeatZoneMgr::updateHeatZoneState hz_id:" << hz_id << " graphState:" << graphState;
    const auto it = heatZoneMap.find(hz_id);
    if (it == heatZoneMap.end()) {
        qWarning() << "HeatZoneMgr::updateHeatZoneState there is no hz_id:" << hz_id;
        return;
    }
    it->graphState = graphState;
}

void HeatZoneMgr::updateHeatZoneName(int hz_id, QString name)
{
    const auto it = heatZoneMap.find(hz_id);
    if (it == heatZoneMap.end()) {
        qWarning() << "HeatZoneMgr::updateHeatZoneName there is no hz_id:" << hz_id;
        return;
    }
    it->name = name;
    // Emitted after the record has changed, so a slot that calls getNameById() already gets the
    // new name. It is also emitted when the name is the same as before.
    emit heatZoneNameUpdated(hz_id, name);
}

QList<int> HeatZoneMgr::getHeatZonesForRoom(int room_id) const
{
    QList<int> ids;
    for (const HeatZoneStruct &z : heatZoneMap) {
        if (z.room_id == room_id)
            ids.append(z.hz_id);
    }
    return ids;
}

QString HeatZoneMgr::getNameById(int hz_id) const
{
    const auto it = heatZoneMap.constFind(hz_id);
    if (it == heatZoneMap.constEnd()) {
        qWarning() << "HeatZoneMgr::getNameById there is no hz_id:" << hz_id;
        return tr("Nieznana strefa");
    }
    return it->name;
}

int HeatZoneMgr::getRoomId(int hz_id) const
{
    const auto it = heatZoneMap.constFind(hz_id);
    if (it == heatZoneMap.constEnd()) {
        qWarning() << "HeatZoneMgr::getRoomId there is no hz_id:" << hz_id;
        // A stored zone with room_id 0 gives the same answer; the warning alone tells the two
        // cases apart.
        return 0;
    }
    return it->room_id;
}

const HeatZoneStruct *HeatZoneMgr::getHeatZoneStruct(int hz_id) const
{
    const auto it = heatZoneMap.constFind(hz_id);
    if (it == heatZoneMap.constEnd()) {
        qWarning() << "HeatZoneMgr::getHeatZoneStruct there is no hz_id:" << hz_id;
        return nullptr;
    }
    return &it.value();
}

void HeatZoneMgr::clear()
{
    heatZoneMap.clear();
    heatZoneIconMap.clear();
}

std::optional<QString> HeatZoneMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    const auto it = heatZoneMap.constFind(id);
    // A zone with an empty name still returns a value; nullopt means a foreign kind, a text other
    // than the name, or an unknown id.
    if (type != ActorHeatZone || what != Text::Name || it == heatZoneMap.constEnd())
        return std::nullopt;
    return it->name;
}

int HeatZoneMgr::actorRoomId(PanelActorTypes type, int id) const
{
    // For an unknown id value() yields a default zone, hence room 0, without a warning and without
    // adding an entry.
    return type == ActorHeatZone ? heatZoneMap.value(id).room_id : 0;
}

QList<ActorRecord> HeatZoneMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type != ActorHeatZone)
        return records;
    for (const HeatZoneStruct &z : heatZoneMap) {
        ActorRecord record;
        record.id = z.hz_id;
        record.name = z.name;
        record.room_id = z.room_id;
        records.append(record);
    }
    return records;
}

QList<IconDataStruct> HeatZoneMgr::actorIcons(PanelActorTypes type) const
{
    return type == ActorHeatZone ? heatZoneIconMap.values() : QList<IconDataStruct>();
}
