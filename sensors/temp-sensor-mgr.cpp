/*
 * Keeps the temperature sensors and their icons by id and answers lookups on them. A configuration
 * fills the maps; bulk updates, single readings and renames then change only sensors already
 * stored, so the configuration has to come first. The actor queries answer from the same maps, and
 * only for ActorTempSensor.
 */
#include "sensors/temp-sensor-mgr.h"

#include "heating/device-icons.h"
#include "heating/room-mgr.h"

#include <QDebug>
#include <QDomElement>

using DeviceIcons::intAttr;

TempSensorMgr::TempSensorMgr(QObject *parent, RoomMgr *roomMgr)
    : QObject(parent)
    , roomMgr(roomMgr)
{
}

void TempSensorMgr::settingsTempSensorsConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    for (const QDomElement &e : DeviceIcons::listOf(config, "sensors")) {
        TempSensorDataStruct s;
        s.sensor_id = intAttr(e, "sensor_id");
        // Ids of 0 and below are not stored, which leaves 0 as the mark of an unset record.
        if (s.sensor_id <= 0) {
            qDebug() << "TempSensorMgr::settingsTempSensorsConfig DISCARDED sensor_id:"
                     << e.attribute(QStringLiteral("sensor_id"));
            continue;
        }
        s.temp = intAttr(e, "temp");
        s.name = e.attribute(QStringLiteral("name"));
        s.room_id = intAttr(e, "room_id");
        // A repeated id replaces the whole record. Sensors absent from a later configuration stay
        // until clear().
        sensorHash.insert(s.sensor_id, s);
    }
    // Both maps are filled before the signal, so a directly connected slot can match icons to
    // sensors.
    DeviceIcons::readIcons(config, "sensor_id", "TempSensorMgr::settingsTempSensorsConfig", iconHash);
    emit settingsTempSensorsReady();
}

void TempSensorMgr::settingsTempSensorsUpdate(QDomNode node)
{
    qDebug() << "TempSensorMgr::settingsTempSensorsUpdate tagName:" << node.toElement().tagName();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // Only the temperature changes; name and room stay as configured, and unknown ids are
        // passed over silently.
        const auto it = sensorHash.find(intAttr(e, "sensor_id"));
        if (it != sensorHash.end())
            it->temp = intAttr(e, "temp");
    }
    // One signal covers the whole batch and goes out even when no id matched.
    emit settingsTempSensorsUpdated();
}

// Stores a single reading without emitting a signal, so a view has to receive the reading
// separately.
void TempSensorMgr::updateTempSensorState(int sensor_id, int temp)
{
    qDebug() << "TempSensorMgr::updateTempSensorState sensor_id:" << sensor_id << " temp:" << temp;
    const auto it = sensorHash.find(sensor_id);
    if (it != sensorHash.end())
        it->temp = temp;
}

void TempSensorMgr::updateTempSensorName(int sensor_id, QString name)
{
    const auto it = sensorHash.find(sensor_id);
    if (it == sensorHash.end()) {
        qWarning() << "TempSensorMgr::updateTempSensorName there is no sensor_id:" << sensor_id;
        return;
    }
    it->name = name;
    emit tempSensorNameUpdated(sensor_id, name);
}

QString TempSensorMgr::getNameById(int sensor_id) const
{
    const auto it = sensorHash.constFind(sensor_id);
    return it == sensorHash.constEnd() ? tr("Nieznany czujnik") : it->name;
}

// An unknown sensor gives 0, the same as a real reading of 0 degrees; getSensorStruct tells the
// two apart by returning null.
int TempSensorMgr::getTemp(int sensor_id) const
{
    const auto it = sensorHash.constFind(sensor_id);
    if (it == sensorHash.constEnd()) {
        qWarning() << "TempSensorMgr::getTemp there is no sensor_id:" << sensor_id;
        return 0;
    }
    return it->temp;
}

QString TempSensorMgr::getRoomName(int sensor_id) const
{
    const auto it = sensorHash.constFind(sensor_id);
    if (it == sensorHash.constEnd())
        return tr("Nieznany czujnik");
    // Without a room manager a known sensor gets an empty room name, not the text for an unknown
    // sensor.
    return roomMgr ? roomMgr->getRoomName(it->room_id) : QString();
}

const TempSensorDataStruct *TempSensorMgr::getSensorStruct(int sensor_id) const
{
    const auto it = sensorHash.constFind(sensor_id);
    return it == sensorHash.constEnd() ? nullptr : &it.value();
}

void TempSensorMgr::clear()
{
    sensorHash.clear();
    iconHash.clear();
}

std::optional<QString> TempSensorMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    // Checking the id first means an unknown sensor yields nullopt here, never the placeholder
    // text of getNameById or getRoomName.
    if (type != ActorTempSensor || !sensorHash.contains(id))
        return std::nullopt;
    if (what == Text::Name)
        return getNameById(id);
    if (what == Text::RoomName)
        return getRoomName(id);
    return std::nullopt;
}

int TempSensorMgr::actorRoomId(PanelActorTypes type, int id) const
{
    // value() returns a default record for an unknown id, so the room is 0 then too.
    return type == ActorTempSensor ? sensorHash.value(id).room_id : 0;
}

QList<ActorRecord> TempSensorMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type != ActorTempSensor)
        return records;
    // QMap iterates by key, so the records come out in ascending sensor id.
    for (const TempSensorDataStruct &s : sensorHash) {
        ActorRecord record;
        record.id = s.sensor_id;
        record.name = s.name;
        record.room_id = s.room_id;
        records.append(record);
    }
    return records;
}

QMap<int, QList<int>> TempSensorMgr::actorMembers(PanelActorTypes type, int id) const
{
    if (type != ActorTempSensor || !sensorHash.contains(id))
        return {};
    // The room id serves as the id of the heating actor: a sensor in room 5 gives ActorHeating
    // with the list 5.
    return {{ActorHeating, {sensorHash.value(id).room_id}}};
}

QList<IconDataStruct> TempSensorMgr::actorIcons(PanelActorTypes type) const
{
    return type == ActorTempSensor ? iconHash.values() : QList<IconDataStruct>();
}
