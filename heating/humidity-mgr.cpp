/*
 * Stores the humidity sensors and their floor icons, filled from a config node and then updated in
 * place. Readings arrive either as a node covering several sensors or one at a time, and both ways
 * change only sensors that a config has already created. Lookups by id warn about an unknown
 * sensor; the actor queries return an empty result instead.
 */
#include "heating/humidity-mgr.h"

#include "heating/device-icons.h"

#include <QDebug>
#include <QDomElement>

using DeviceIcons::intAttr;

HumidityMgr::HumidityMgr(QObject *parent)
    : QObject(parent)
{
}

void HumidityMgr::settingsHumidityConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    // Sensors are added to whatever the map already holds; those missing from a new config remain
    // until clear().
    for (const QDomElement &e : DeviceIcons::listOf(config, "sensors")) {
        HumidityStruct h;
        h.hs_id = intAttr(e, "hs_id");
        // An entry without a positive id is logged and dropped, and reading goes on with the next
        // one.
        if (h.hs_id <= 0) {
            qDebug() << "HumidityMgr::settingsHumidityConfig DISCARDED hs_id:" << e.attribute(QStringLiteral("hs_id"));
            continue;
        }
        h.icon_id = intAttr(e, "icon_id");
        h.humidity = intAttr(e, "humidity");
        h.name = e.attribute(QStringLiteral("name"));
        // A repeated id replaces the earlier record completely, its name and reading included.
        humidityMap.insert(h.hs_id, h);
    }
    DeviceIcons::readIcons(config, "hs_id", "HumidityMgr::settingsHumidityConfig", humidityIconMap);
}

void HumidityMgr::settingsHumidityUpdate(QDomNode node)
{
    qDebug() << "HumidityMgr::settingsHumidityUpdate tagName:" << node.toElement().tagName();
    // Every child element is taken whatever its tag name; only its hs_id decides which sensor it
    // belongs to.
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int hs_id = intAttr(e, "hs_id");
        const auto it = humidityMap.find(hs_id);
        if (it == humidityMap.end()) {
            qWarning() << "HumidityMgr::settingsHumidityUpdate there is no hs_id:" << hs_id;
            continue;
        }
        it->humidity = intAttr(e, "humidity");
    }
}

void HumidityMgr::updateHumidityState(int hs_id, int humidity)
{
    qDebug() << "HumidityMgr::updateHumidityState hs_id:" << hs_id << " humidity:" << humidity;
    const auto it = humidityMap.find(hs_id);
    if (it == humidityMap.end()) {
        qWarning() << "HumidityMgr::updateHumidityState there is no hs_id:" << hs_id;
        return;
    }
    // Stored as received, in tenths of a percent and without a range check: 455 means 45.5 %. No
    // signal is sent, unlike for a name change.
    it->humidity = humidity;
}

void HumidityMgr::updateHumidityName(int hs_id, QString name)
{
    const auto it = humidityMap.find(hs_id);
    if (it == humidityMap.end()) {
        qWarning() << "HumidityMgr::updateHumidityName there is no hs_id:" << hs_id;
        return;
    }
    it->name = name;
    // The record already holds the new name here, so a slot may read it back through the manager.
    emit humiditySensorNameUpdated(hs_id, name);
}

// An unknown id gives a translated placeholder rather than an empty string, so the result can be
// shown directly.
QString HumidityMgr::getNameById(int hs_id) const
{
    const auto it = humidityMap.constFind(hs_id);
    if (it == humidityMap.constEnd()) {
        qWarning() << "HumidityMgr::getNameById there is no hs_id:" << hs_id;
        return tr("Nieznany czujnik");
    }
    return it->name;
}

const HumidityStruct *HumidityMgr::getHumidityStruct(int hs_id) const
{
    const auto it = humidityMap.constFind(hs_id);
    if (it == humidityMap.constEnd()) {
        qWarning() << "HumidityMgr::getHumidityStruct there is no hs_id:" << hs_id;
        return nullptr;
    }
    // Points at the record inside the map, not at a copy, so the caller must neither delete it nor
    // keep it past clear().
    return &it.value();
}

void HumidityMgr::clear()
{
    humidityMap.clear();
    humidityIconMap.clear();
}

std::optional<QString> HumidityMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    const auto it = humidityMap.constFind(id);
    // All three conditions must hold: the right actor kind, a request for the name, and a known
    // id. Any other request yields nullopt without a warning.
    if (type != ActorHumiditySensor || what != Text::Name || it == humidityMap.constEnd())
        return std::nullopt;
    return it->name;
}

QList<ActorRecord> HumidityMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type != ActorHumiditySensor)
        return records;
    // Follows id order. room_id is left at the default of ActorRecord because a sensor has no
    // room.
    for (const HumidityStruct &h : humidityMap) {
        ActorRecord record;
        record.id = h.hs_id;
        record.name = h.name;
        records.append(record);
    }
    return records;
}

QList<IconDataStruct> HumidityMgr::actorIcons(PanelActorTypes type) const
{
    return type == ActorHumiditySensor ? humidityIconMap.values() : QList<IconDataStruct>();
}
