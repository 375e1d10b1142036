/*
 * Keeps the motion sensors, their icons and the motion-light tasks in maps keyed by id, filled
 * from the controller's XML. The XML slots parse a node, change the maps and then emit a signal,
 * so a listener that queries back finds the new state. Task lists go through readTaskList, which
 * like the single-task slots relies on readFromXml; an update for an unknown id is logged and
 * changes nothing. The ActorSource overrides answer from the same maps and give an empty result
 * for kinds that are not theirs.
 */
#include "sensors/motion-mgr.h"

#include "commands/rule-xml.h"
#include "core/helper.h"
#include "heating/device-icons.h"

#include <QDebug>

using DeviceIcons::intAttr;

namespace {
const QString timeFormat = QStringLiteral("hh:mm");
} // namespace

MotionMgr::MotionMgr(QObject *parent)
    : QObject(parent)
{
    retranslate();
}

// Inserting under an existing key replaces its text, so this can run again after a language
// change.
void MotionMgr::retranslate()
{
    configTypeNames.insert(MotionConfigUnknown, tr("Nieznane przypisanie"));
    configTypeNames.insert(MotionConfigLightsOnForPeriod, tr("Włącz światła na okres"));
    configTypeNames.insert(MotionConfigLightsOffAfterTime, tr("Wyłącz światła po czasie"));
}

// Adds or replaces sensors by id without clearing the map first, so sensors the node does not name
// stay.
void MotionMgr::settingsMotionConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    for (const QDomElement &e : DeviceIcons::listOf(config, "sensors")) {
        MotionSensorStruct s;
        s.ms_id = intAttr(e, "ms_id");
        // Ids must be positive; a bad record is dropped alone and the rest of the list is still
        // read.
        if (s.ms_id <= 0) {
            qDebug() << "MotionMgr::settingsMotionConfig DISCARDED ms_id:" << e.attribute(QStringLiteral("ms_id"));
            continue;
        }
        s.room_id = intAttr(e, "room_id");
        s.name = e.attribute(QStringLiteral("name"));
        s.status = intAttr(e, "status");
        motionMap.insert(s.ms_id, s);
    }
    // Icons are read before the ready signal, so its listeners find both maps filled.
    DeviceIcons::readIcons(config, "ms_id", "MotionMgr::settingsMotionConfig", iconMap);
    qDebug() << "MotionMgr::settingsMotionConfig motionMap.count:" << motionMap.count();
    emit settingsMotionReady();
}

// Overwrites every field of the task, so nothing of its earlier content survives and the element
// has to describe the whole task. The caller checks mc_id.
void MotionMgr::readFromXml(MotionLightDataStruct *task, const QDomElement &e)
{
    task->mc_id = intAttr(e, "mc_id");
    task->active = intAttr(e, "active");
    task->mc_type = intAttr(e, "mc_type");
    task->actor_type = intAttr(e, "actor_type");
    task->mc_time = intAttr(e, "mc_time");
    task->mc_all_day = intAttr(e, "mc_all_day");
    task->mc_from_dusk = intAttr(e, "mc_from_dusk");
    task->mc_till_dawn = intAttr(e, "mc_till_dawn");
    task->mc_from_offset = intAttr(e, "mc_from_offset");
    task->mc_to_offset = intAttr(e, "mc_to_offset");
    task->mc_from_time = Helper::timeFromText(e.attribute(QStringLiteral("mc_from_time")), timeFormat);
    task->mc_to_time = Helper::timeFromText(e.attribute(QStringLiteral("mc_to_time")), timeFormat);
    task->days = RuleXml::readDays(e);
    task->actors = RuleXml::readActors(e);
    task->assign = TaskCmdDataStruct::readList(e.firstChildElement(QStringLiteral("assign")), "MotionMgr::readFromXml");
}

// Merges into taskMap: a repeated mc_id replaces the earlier record. Callers that want a full
// replacement clear the map first.
void MotionMgr::readTaskList(const QDomElement &list)
{
    useTwilightSensor = intAttr(list, "useTwilightSensor");
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        MotionLightDataStruct task;
        readFromXml(&task, e);
        if (task.mc_id <= 0) {
            qDebug() << "MotionMgr::readTaskList DISCARDED mc_id:" << e.attribute(QStringLiteral("mc_id"));
            continue;
        }
        taskMap.insert(task.mc_id, task);
    }
    // Sent once after the whole list, even when it held no valid task.
    emit settingsMotionLightsReady();
}

// A task list adds and replaces bindings. The first after a dropped link
// holds every binding: one the controller no longer holds (deleted while the
// link was down) goes. A transfer that splits the list over several elements
// keeps what each of them names.
void MotionMgr::settingsMotionLightConfig(QDomNode node)
{
    // With tasks 1, 2 and 3 held and the flag set, an element naming 1 clears the map and leaves
    // 1; a second element naming 3 then merges, leaving 1 and 3.
    if (wholeSetNext)
        taskMap.clear();
    // The flag is spent before reading, so listeners of the ready signal already see it lowered.
    wholeSetNext = false;
    readTaskList(node.toElement());
}

// Replaces the held tasks unconditionally, unlike settingsMotionLightConfig; an empty list leaves
// none.
void MotionMgr::settingsMotionLightUpdate(QDomNode node)
{
    taskMap.clear();
    readTaskList(node.toElement());
}

// The task is the node's first child element. An id already held is replaced, and addTask is
// emitted for it all the same.
void MotionMgr::taskAdded(QDomNode node)
{
    MotionLightDataStruct task;
    readFromXml(&task, node.firstChildElement());
    if (task.mc_id <= 0) {
        qWarning() << "MotionMgr::taskAdded DISCARDED mc_id:" << task.mc_id;
        return;
    }
    taskMap.insert(task.mc_id, task);
    emit addTask(task.mc_id);
}

void MotionMgr::taskModified(QDomNode node)
{
    const QDomElement e = node.firstChildElement();
    const int mc_id = intAttr(e, "mc_id");
    const auto it = taskMap.find(mc_id);
    if (it == taskMap.end()) {
        qWarning() << "MotionMgr::taskModified there is no motion task mc_id:" << mc_id;
        return;
    }
    // The key was looked up from the same mc_id attribute that is read here, so record and key
    // stay in agreement.
    readFromXml(&it.value(), e);
    emit updateTask(mc_id);
    emit panelTaskModified(ActorMotionTask, mc_id);
}

void MotionMgr::taskDeleted(QDomNode node)
{
    const int mc_id = intAttr(node.firstChildElement(), "mc_id");
    // The removal count is 0 for an unknown id, in which case no signal goes out.
    if (!taskMap.remove(mc_id)) {
        qWarning() << "MotionMgr::taskDeleted there is no motion task mc_id:" << mc_id;
        return;
    }
    // The record is already gone here: a listener calling getTask with this id gets null.
    emit deleteTask(mc_id);
}

void MotionMgr::taskActivated(QDomNode node)
{
    const QDomElement e = node.firstChildElement();
    const int mc_id = intAttr(e, "mc_id");
    const auto it = taskMap.find(mc_id);
    if (it == taskMap.end()) {
        qWarning() << "MotionMgr::taskActivated there is no motion task mc_id:" << mc_id;
        return;
    }
    // Only the active flag is taken from the element; the rest of the task stays as held.
    it->active = intAttr(e, "active");
    emit updateTask(mc_id);
    emit panelTaskModified(ActorMotionTask, mc_id);
}

void MotionMgr::taskActorModified(QDomNode node)
{
    const QDomElement e = node.firstChildElement();
    const int mc_id = intAttr(e, "mc_id");
    const auto it = taskMap.find(mc_id);
    if (it == taskMap.end()) {
        qWarning() << "MotionMgr::taskActorModified there is no motion task mc_id:" << mc_id;
        return;
    }
    // The sensor list is replaced as a whole, not merged; actor_type is left as it was.
    it->actors = RuleXml::readActors(e);
    emit updateTask(mc_id);
    emit panelTaskModified(ActorMotionTask, mc_id);
}

// Attributes are read from the node itself, whereas the task slots read them from its first child
// element.
void MotionMgr::updateMotionSensorName(QDomNode node)
{
    const QDomElement e = node.toElement();
    const int ms_id = intAttr(e, "ms_id");
    const auto it = motionMap.find(ms_id);
    if (it == motionMap.end()) {
        qWarning() << "MotionMgr::motionSensorNameUpdated there is no ms_id:" << ms_id;
        return;
    }
    it->name = e.attribute(QStringLiteral("name"));
    emit motionSensorNameUpdated(ms_id, it->name);
}

const MotionSensorStruct *MotionMgr::getMotionStruct(int ms_id) const
{
    const auto it = motionMap.constFind(ms_id);
    if (it == motionMap.constEnd()) {
        qWarning() << "MotionMgr::getMotionStruct there is no ms_id:" << ms_id;
        return nullptr;
    }
    // Points into the map, so the caller must not keep it across a change of the records.
    return &it.value();
}

// Returns null for an unknown id without logging, so it also serves as a quiet existence check.
const MotionLightDataStruct *MotionMgr::getTask(int mc_id) const
{
    const auto it = taskMap.constFind(mc_id);
    return it == taskMap.constEnd() ? nullptr : &it.value();
}

QString MotionMgr::getNameById(int ms_id) const
{
    const auto it = motionMap.constFind(ms_id);
    if (it == motionMap.constEnd()) {
        qWarning() << "MotionMgr::getNameById there is no such ms_id:" << ms_id;
        return tr("Nieznany czujnik");
    }
    return it->name;
}

QString MotionMgr::getMotionConfigTypeName(int mc_type) const
{
    return configTypeNames.value(mc_type, tr("Nieznane przypisanie"));
}

QMap<int, QList<int>> MotionMgr::getTaskMembers(int mc_id) const
{
    QMap<int, QList<int>> members;
    const auto it = taskMap.constFind(mc_id);
    if (it == taskMap.constEnd()) {
        qWarning() << "MotionMgr::getTaskMembers there is no task mc_id" << mc_id;
        return members;
    }
    // The sensors go in first because insert would overwrite a list already under that key.
    // Sensors 3 and 5 of kind 60 with commands to actors 7 and 8 of kind 10 give {10: [7, 8], 60:
    // [3, 5]}. A command aimed at the sensors' own kind is appended to their list, and repeated
    // ids are kept.
    members.insert(it->actor_type, it->actors);
    for (const TaskCmdDataStruct &cmd : it->assign)
        members[cmd.actor_type].append(cmd.actor_id);
    return members;
}

void MotionMgr::clear()
{
    motionMap.clear();
    iconMap.clear();
    taskMap.clear();
    useTwilightSensor = 0;
}

std::optional<QString> MotionMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    const auto it = motionMap.constFind(id);
    // The iterator is tested here before it is dereferenced below, so an unknown id yields no
    // text.
    if (type != ActorMotionSensor || what != Text::Name || it == motionMap.constEnd())
        return std::nullopt;
    return it->name;
}

std::optional<QString> MotionMgr::tableName(NameTable table, int id) const
{
    if (table != NameTable::MotionConfigType)
        return std::nullopt;
    // An unknown id in this table still gets the fallback name, not an empty optional.
    return getMotionConfigTypeName(id);
}

int MotionMgr::actorRoomId(PanelActorTypes type, int id) const
{
    // An unknown sensor yields a default record, hence room 0.
    return type == ActorMotionSensor ? motionMap.value(id).room_id : 0;
}

QList<ActorRecord> MotionMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type != ActorMotionSensor)
        return records;
    // Map iteration returns the records in ascending ms_id order.
    for (const MotionSensorStruct &s : motionMap) {
        ActorRecord record;
        record.id = s.ms_id;
        record.name = s.name;
        record.room_id = s.room_id;
        records.append(record);
    }
    return records;
}

QMap<int, QList<int>> MotionMgr::actorMembers(PanelActorTypes type, int id) const
{
    // Checking first keeps an unknown id from logging the warning in getTaskMembers.
    if (type != ActorMotionTask || !taskMap.contains(id))
        return {};
    return getTaskMembers(id);
}

QList<IconDataStruct> MotionMgr::actorIcons(PanelActorTypes type) const
{
    return type == ActorMotionSensor ? iconMap.values() : QList<IconDataStruct>();
}
