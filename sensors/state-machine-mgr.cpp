/*
 * Holds the objects and their reed contacts as records keyed by id and answers queries about them.
 * Config documents add or replace records, update documents change records that already exist, and
 * live updates change one record at a time. A contact refers to its object by sm_id alone, so
 * names and owners are resolved at the moment of the query. Changes are stored first and signalled
 * afterwards, which lets a slot read the new state from the maps.
 */
#include "sensors/state-machine-mgr.h"

#include "heating/device-icons.h"

#include <QDebug>
#include <QDomElement>

using DeviceIcons::intAttr;

StateMachineMgr::StateMachineMgr(QObject *parent)
    : QObject(parent)
{
}

// The tag of the node itself selects the handler, because one signal delivers four kinds of
// settings document.
void StateMachineMgr::settingsStateMachineConfig(QDomNode node)
{
    const QString tag = node.toElement().tagName();
    if (tag == QLatin1String("stateMachineConfig"))
        xmlStateMachineConfig(node);
    else if (tag == QLatin1String("stateMachineUpdate"))
        xmlStateMachineUpdate(node);
    else if (tag == QLatin1String("kontraktonConfig"))
        xmlKontraktonConfig(node);
    else if (tag == QLatin1String("kontraktonUpdate"))
        xmlKontraktonUpdate(node);
    else
        qWarning() << "StateMachineMgr::settingsStateMachineConfig unknown tagName:" << tag;
}

void StateMachineMgr::xmlStateMachineConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    qDebug() << "StateMachineMgr::xmlStateMachineConfig tagName:" << config.tagName();
    for (const QDomElement &e : DeviceIcons::listOf(config, "machines")) {
        StateMachineStruct m;
        m.sm_id = intAttr(e, "sm_id");
        // Ids of 0 and below are not stored, which keeps 0 free to mean "unknown" in
        // getSmIdByKontraktonId().
        if (m.sm_id <= 0) {
            qDebug() << "StateMachineMgr::xmlStateMachineConfig DISCARDED sm_id:" << e.attribute(QStringLiteral("sm_id"));
            continue;
        }
        m.name = e.attribute(QStringLiteral("name"));
        m.status = intAttr(e, "status");
        // insert() replaces a record with the same id, so the last duplicate wins. An object
        // absent from this document is not removed; that takes clear().
        machineMap.insert(m.sm_id, m);
    }
    DeviceIcons::readIcons(config, "sm_id", "StateMachineMgr::xmlStateMachineConfig", iconMap);
    emit settingsStateMachineReady();
}

// Changes statuses only: names stay, and an unknown id is logged without creating a record. No
// stateMachineUpdated is sent for the single records; StateMachineView takes the new values in one
// pass, in its settingsStateMachineUpdated().
void StateMachineMgr::xmlStateMachineUpdate(QDomNode node)
{
    qDebug() << "StateMachineMgr::xmlStateMachineUpdate tagName:" << node.toElement().tagName();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int sm_id = intAttr(e, "sm_id");
        const auto it = machineMap.find(sm_id);
        if (it == machineMap.end()) {
            qWarning() << "StateMachineMgr::xmlStateMachineUpdate there is no sm_id:" << sm_id;
            continue;
        }
        it->status = intAttr(e, "status");
    }
    emit settingsStateMachineUpdated();
}

// The owner's sm_id is stored without looking it up, so contacts may arrive before their objects.
void StateMachineMgr::xmlKontraktonConfig(QDomNode node)
{
    qDebug() << "StateMachineMgr::xmlKontraktonConfig tagName:" << node.toElement().tagName();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        KontraktonStruct k;
        k.k_id = intAttr(e, "k_id");
        if (k.k_id <= 0) {
            qDebug() << "StateMachineMgr::xmlKontraktonConfig DISCARDED k_id:" << e.attribute(QStringLiteral("k_id"));
            continue;
        }
        k.sm_id = intAttr(e, "sm_id");
        k.status = intAttr(e, "status");
        k.name = e.attribute(QStringLiteral("name"));
        kontraktonMap.insert(k.k_id, k);
    }
}

// Contacts not yet known are skipped without a message. A name attribute that is present but empty
// does overwrite the stored name; only a missing one keeps it.
void StateMachineMgr::xmlKontraktonUpdate(QDomNode node)
{
    qDebug() << "StateMachineMgr::xmlKontraktonUpdate tagName:" << node.toElement().tagName();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const auto it = kontraktonMap.find(intAttr(e, "k_id"));
        if (it == kontraktonMap.end())
            continue;
        it->status = intAttr(e, "status");
        // A refresh without a name is a status refresh: the name stays.
        if (e.hasAttribute(QStringLiteral("name")))
            it->name = e.attribute(QStringLiteral("name"));
    }
    emit settingsStateMachineUpdated();
}

void StateMachineMgr::updateStateMachineInfo(QDomNode node)
{
    const QDomElement e = node.firstChildElement();
    const QString tag = e.tagName();
    if (tag == QLatin1String("updateStateMachineState")) {
        // One element carries an object and a contact, and each is applied on its own, so an
        // unknown object does not hold back the contact. With sm_id 4, status 2, k_id 9 and
        // kontrakton_status 1, object 4 takes status 2 and is signalled, then contact 9 takes
        // status 1.
        updateStateMachineStatus(intAttr(e, "sm_id"), intAttr(e, "status"));
        updateKontraktonStatus(intAttr(e, "k_id"), intAttr(e, "kontrakton_status"));
    } else if (tag == QLatin1String("updateKontraktonName")) {
        updateKontraktonName(intAttr(e, "k_id"), e.attribute(QStringLiteral("name")));
    } else {
        qWarning() << "StateMachineMgr::updateStateMachineInfo unknown node tag:" << tag;
    }
}

void StateMachineMgr::updateStateMachineStatus(int sm_id, int status)
{
    qDebug() << "StateMachineMgr::updateStateMachineStatus sm_id:" << sm_id << " status:" << status;
    const auto it = machineMap.find(sm_id);
    if (it == machineMap.end()) {
        qWarning() << "StateMachineMgr::updateStateMachineStatus there is no sm_id:" << sm_id;
        return;
    }
    // The record is written before the signal, so a slot that asks the model already gets the new
    // status.
    it->status = status;
    emit stateMachineUpdated(sm_id, status);
}

// Stores the value without a signal: the plan's icons show the status of the object, not of its
// contacts.
void StateMachineMgr::updateKontraktonStatus(int k_id, int kontrakton_status)
{
    const auto it = kontraktonMap.find(k_id);
    if (it == kontraktonMap.end()) {
        qWarning() << "StateMachineMgr::updateKontraktonStatus there is no k_id:" << k_id;
        return;
    }
    it->status = kontrakton_status;
}

void StateMachineMgr::updateKontraktonName(int k_id, QString name)
{
    const auto it = kontraktonMap.find(k_id);
    if (it == kontraktonMap.end()) {
        qWarning() << "StateMachineMgr::updateKontraktonName there is no k_id:" << k_id;
        return;
    }
    it->name = name;
    // Sent only for a known contact; plugSensors passes it on to the device list when there is
    // one.
    emit kontraktonNameUpdated(k_id, name);
}

// The name getters return a translated placeholder for an unknown id, so their result can be shown
// as it is. A caller that must tell "unknown" apart should use actorText().
QString StateMachineMgr::getKontraktonNameById(int k_id) const
{
    const auto it = kontraktonMap.constFind(k_id);
    return it == kontraktonMap.constEnd() ? tr("Nieznany kontrakton") : it->name;
}

QString StateMachineMgr::getStateMachineNameById(int sm_id) const
{
    const auto it = machineMap.constFind(sm_id);
    return it == machineMap.constEnd() ? tr("Nieznany obiekt") : it->name;
}

// Goes from contact to sm_id to object name. The two steps have separate placeholders: an unknown
// contact and a known contact with an unknown object give different texts.
QString StateMachineMgr::getStateMachineNameByKontraktonId(int k_id) const
{
    const auto it = kontraktonMap.constFind(k_id);
    return it == kontraktonMap.constEnd() ? tr("Nieznany kontrakton") : getStateMachineNameById(it->sm_id);
}

// value() yields a default record for an unknown contact, so the answer is then 0.
int StateMachineMgr::getSmIdByKontraktonId(int k_id) const
{
    return kontraktonMap.value(k_id).sm_id;
}

// Points into machineMap, so the pointer must not be kept across clear() or later changes to the
// map.
const StateMachineStruct *StateMachineMgr::getMachineStruct(int sm_id) const
{
    const auto it = machineMap.constFind(sm_id);
    return it == machineMap.constEnd() ? nullptr : &it.value();
}

// Sends no signal; the view has to be emptied through its own clear().
void StateMachineMgr::clear()
{
    machineMap.clear();
    iconMap.clear();
    kontraktonMap.clear();
}

// An empty optional means that this model has no answer for the kind, text or id. An unknown
// object also falls through to the next test, which rejects it because its kind is not
// ActorKontrakton. OwnerName exists for contacts only and may still be the placeholder when the
// object is unknown.
std::optional<QString> StateMachineMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    if (type == ActorStateMachine && what == Text::Name && machineMap.contains(id))
        return machineMap.value(id).name;
    if (type != ActorKontrakton || !kontraktonMap.contains(id))
        return std::nullopt;
    if (what == Text::Name)
        return kontraktonMap.value(id).name;
    if (what == Text::OwnerName)
        return getStateMachineNameByKontraktonId(id);
    return std::nullopt;
}

// The maps are ordered by key, so the records come out by ascending id. A kind not held here gives
// an empty list.
QList<ActorRecord> StateMachineMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type == ActorStateMachine) {
        for (const StateMachineStruct &m : machineMap) {
            ActorRecord record;
            record.id = m.sm_id;
            record.name = m.name;
            records.append(record);
        }
    } else if (type == ActorKontrakton) {
        for (const KontraktonStruct &k : kontraktonMap) {
            ActorRecord record;
            record.id = k.k_id;
            record.name = k.name;
            records.append(record);
        }
    }
    return records;
}

// A contact has exactly one member, its object: contact 9 with sm_id 4 gives one entry,
// ActorStateMachine with the list 4. The object itself may be unknown.
QMap<int, QList<int>> StateMachineMgr::actorMembers(PanelActorTypes type, int id) const
{
    if (type != ActorKontrakton || !kontraktonMap.contains(id))
        return {};
    return {{ActorStateMachine, {kontraktonMap.value(id).sm_id}}};
}

// Only objects have icons on the plan; contacts get an empty list.
QList<IconDataStruct> StateMachineMgr::actorIcons(PanelActorTypes type) const
{
    return type == ActorStateMachine ? iconMap.values() : QList<IconDataStruct>();
}
