/*
 * Holds the sensors of one family, each with an id and a status, and lets the Family description
 * supply the tags, the id attribute and the actor kind. A config document fills the records and
 * icons, an update document refreshes known statuses, and a live element changes one sensor and
 * signals it. Derived classes therefore need little more than their table of names.
 */
#include "sensors/status-sensor-mgr.h"

#include "heating/device-icons.h"

#include <QDebug>
#include <QDomElement>

using DeviceIcons::intAttr;

StatusSensorMgr::StatusSensorMgr(QObject *parent, const Family &family)
    : QObject(parent)
    , fam(family)
{
}

void StatusSensorMgr::settingsSensorConfig(QDomNode node)
{
    const QString tag = node.toElement().tagName();
    if (tag == QLatin1String(fam.configTag))
        xmlSensorConfig(node);
    else if (tag == QLatin1String(fam.updateTag))
        xmlSensorUpdate(node);
    else
        qWarning().noquote() << logPrefix("settings%1SensorConfig") << "unknown tagName:" << tag;
}

void StatusSensorMgr::xmlSensorConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    qDebug().noquote() << logPrefix("xml%1SensorConfig") << "tagName:" << config.tagName();
    for (const QDomElement &e : DeviceIcons::listOf(config, "sensors")) {
        StatusSensorStruct s;
        s.id = intAttr(e, fam.idAttr);
        // Sensors with an id of 0 or below are not stored.
        if (s.id <= 0) {
            qDebug().noquote() << fam.className << "DISCARDED" << fam.idAttr << e.attribute(QLatin1String(fam.idAttr));
            continue;
        }
        s.status = intAttr(e, "status");
        // Replaces an earlier record of the same id; sensors absent from the document stay until
        // clear().
        sensorHash.insert(s.id, s);
    }
    DeviceIcons::readIcons(config, fam.idAttr, fam.className, iconHash);
    emit settingsSensorReady();
}

// Unknown ids never create a record; the family's warnUnknown decides whether they are logged. One
// signal at the end covers the whole document, in place of a sensorUpdated for each sensor.
void StatusSensorMgr::xmlSensorUpdate(QDomNode node)
{
    qDebug().noquote() << logPrefix("xml%1SensorUpdate") << "tagName:" << node.toElement().tagName();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int id = intAttr(e, fam.idAttr);
        const auto it = sensorHash.find(id);
        if (it != sensorHash.end())
            it->status = intAttr(e, "status");
        else if (fam.warnUnknown)
            qWarning().noquote() << logPrefix("xml%1SensorUpdate") << QStringLiteral("there is no %1:").arg(QLatin1String(fam.idAttr)) << id;
    }
    emit settingsSensorUpdated();
}

// A family has a single live element, so any other tag, or an update with no child at all, is
// logged and dropped.
void StatusSensorMgr::updateSensorInfo(QDomNode node)
{
    const QDomElement e = node.firstChildElement();
    if (e.tagName() != QLatin1String(fam.liveTag)) {
        qWarning().noquote() << logPrefix("update%1SensorInfo") << "unknown node tag:" << e.tagName();
        return;
    }
    const int status = intAttr(e, "status");
    updateSensorStatus(intAttr(e, fam.idAttr), status);
}

void StatusSensorMgr::updateSensorStatus(int id, int status)
{
    // The live element is named after the slot that takes it.
    const QString slot = QStringLiteral("%1::%2").arg(QLatin1String(fam.className), QLatin1String(fam.liveTag));
    qDebug().noquote() << slot << QStringLiteral("%1:").arg(QLatin1String(fam.idAttr)) << id << "status:" << status;
    const auto it = sensorHash.find(id);
    if (it == sensorHash.end()) {
        if (fam.warnUnknown)
            qWarning().noquote() << slot << QStringLiteral("there is no %1:").arg(QLatin1String(fam.idAttr))
                             << id;
        return;
    }
    // Stored before the signal, so a slot reading the model sees the new status. The signal is
    // sent even when the status has not changed.
    it->status = status;
    emit sensorUpdated(id, status);
}

// Fills the family's kind into the pattern, then puts the class name in front: "xml%1SensorConfig"
// with kind "Rain" and class "RainSensorMgr" gives "RainSensorMgr::xmlRainSensorConfig".
QString StatusSensorMgr::logPrefix(const char *slotPattern) const
{
    return QStringLiteral("%1::%2").arg(QLatin1String(fam.className),
                                        QString::fromLatin1(slotPattern).arg(QLatin1String(fam.kind)));
}

// Null for an unknown id. The pointer leads into sensorHash, so it must not be kept across later
// changes to it.
const StatusSensorStruct *StatusSensorMgr::getSensorStruct(int id) const
{
    const auto it = sensorHash.constFind(id);
    return it == sensorHash.constEnd() ? nullptr : &it.value();
}

void StatusSensorMgr::clear()
{
    sensorHash.clear();
    iconHash.clear();
}

// Only the id is filled in, since these sensors are read without a name; the other fields keep
// their defaults. A foreign kind gives an empty list.
QList<ActorRecord> StatusSensorMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type != fam.actorType)
        return records;
    for (const StatusSensorStruct &s : sensorHash) {
        ActorRecord record;
        record.id = s.id;
        records.append(record);
    }
    return records;
}

QList<IconDataStruct> StatusSensorMgr::actorIcons(PanelActorTypes type) const
{
    return type == fam.actorType ? iconHash.values() : QList<IconDataStruct>();
}
