/*
 * Keeps the timed rules in a map by c_id and changes it as the controller's documents arrive.
 * settingsCronConfig replaces the whole map, while updateCronInfo picks a handler by the tag of a
 * single change. The handlers share one path: ruleOf checks the element and its id, findTask
 * locates the stored record where one must exist, and the record is changed. Signals go out only
 * after the map has changed, so a receiver that calls getTask sees the new state.
 */
#include "rules/cron-mgr.h"

#include "commands/rule-xml.h"

#include <QDebug>

namespace {
// The value of `count` decimal digits from `from`, or -1.
int digitsAt(const QString &text, int from, int count)
{
    // The caller must have checked that the text is long enough, as at() does no bounds handling.
    // "07" gives 0, then 0 * 10 + 7 = 7. A sign, a space or a non-ASCII digit ends in -1, which
    // keeps failure apart from a genuine 0.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The controller writes dates as "yyyy-MM-dd" and times as "hh:mm". A
// format parse per rule costs more than the rest of the rule with thousands
// of them, so the fixed layouts are read by hand; anything else is invalid.
QDate readDate(const QString &text)
{
    // The length is tested first, so the at() calls here and in digitsAt stay inside the text.
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return QDate();
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    // Digits alone do not make a date: month 13 passes digitsAt, and QDate then turns out invalid
    // by itself.
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

QTime readTime(const QString &text)
{
    // "07:05" is read as 7 and 5, but "7:05" has only four characters and gives an invalid time.
    // An hour of 24 gets past the digits and is refused by QTime.
    if (text.size() != 5 || text.at(2) != QLatin1Char(':'))
        return QTime();
    const int hour = digitsAt(text, 0, 2);
    const int minute = digitsAt(text, 3, 2);
    return hour < 0 || minute < 0 ? QTime() : QTime(hour, minute);
}

// A missing or non-numeric attribute gives 0, which is why the callers treat an id of 0 or less as
// unusable.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}
} // namespace

CronMgr::CronMgr(QObject *parent)
    : QObject(parent)
{
}

const CronDataStruct *CronMgr::getTask(int c_id) const
{
    // constFind adds no entry for an unknown id, as operator[] on a non-const map would.
    const auto it = cronMap.constFind(c_id);
    return it == cronMap.constEnd() ? nullptr : &it.value();
}

QMap<int, QList<int>> CronMgr::actorMembers(PanelActorTypes type, int id) const
{
    return type == ActorCronTask ? getTaskMembers(id) : QMap<int, QList<int>>();
}

void CronMgr::readFromXml(CronDataStruct *cron, const QDomElement &e)
{
    readRule(cron, e);
    RuleXml::addEmail(cron->email);
}

// The single values are overwritten, so an absent attribute resets its member to 0, empty or
// invalid. Days and commands already in the record stay, so a caller reusing one must clear them
// first.
void CronMgr::readRule(CronDataStruct *cron, const QDomElement &e)
{
    cron->c_id = intAttr(e, "c_id");
    cron->date_type = intAttr(e, "date_type");
    cron->date = readDate(e.attribute(QStringLiteral("date")));
    cron->time = readTime(e.attribute(QStringLiteral("time")));
    cron->email = e.attribute(QStringLiteral("email"));
    cron->send_email = intAttr(e, "send_email");
    cron->active = intAttr(e, "active");
    cron->days.append(RuleXml::readDays(e));
    const QMap<int, TaskCmdDataStruct> actions =
        TaskCmdDataStruct::readList(e.firstChildElement(QStringLiteral("action")), "CronMgr::readFromXml");
    // A command whose cmd_id is already in the record replaces the old one.
    for (auto it = actions.cbegin(); it != actions.cend(); ++it)
        cron->actions.insert(it.key(), it.value());
}

void CronMgr::settingsCronConfig(QDomNode node)
{
    clearCronMap();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // A new record for each element, because readFromXml would otherwise append to the days
        // and commands of the previous rule.
        CronDataStruct cron;
        readFromXml(&cron, e);
        if (cron.c_id <= 0) {
            qWarning() << "CronMgr::settingsCronConfig DISCARDED c_id:" << e.attribute(QStringLiteral("c_id"));
            continue;
        }
        // If an id occurs twice in the document, the later element wins.
        cronMap.insert(cron.c_id, cron);
    }
    qDebug() << "CronMgr::settingsCronConfig cronMap.count:" << cronMap.count();
    emit settingsCronReady();
}

void CronMgr::updateCronInfo(QDomNode node)
{
    // Only the first child element is handled, so one call applies one change.
    const QDomElement change = node.firstChildElement();
    const QString tag = change.tagName();
    if (tag == QLatin1String("taskAdded"))
        taskAdded(change);
    else if (tag == QLatin1String("taskModified"))
        taskModified(change);
    else if (tag == QLatin1String("taskDeleted"))
        taskDeleted(change);
    else if (tag == QLatin1String("taskActivated"))
        taskActivated(change);
    else if (tag == QLatin1String("taskDateModified"))
        taskDateModified(change);
    else
        qWarning() << "CronMgr::updateCronInfo unknown update:" << tag;
}

// A null return tells the handler to stop. c_id is written in either case, so it may hold 0 or a
// negative number after a refusal.
QDomElement CronMgr::ruleOf(const QDomNode &change, const char *slot, int *c_id)
{
    const QDomElement e = change.firstChildElement();
    *c_id = intAttr(e, "c_id");
    if (e.isNull() || *c_id <= 0) {
        qWarning().nospace() << "CronMgr::" << slot << " DISCARDED c_id:" << e.attribute(QStringLiteral("c_id"));
        return QDomElement();
    }
    return e;
}

CronDataStruct *CronMgr::findTask(int c_id, const char *missing)
{
    // The non-const find gives the handlers a pointer for changing the record inside the map.
    const auto it = cronMap.find(c_id);
    if (it == cronMap.end()) {
        qWarning() << missing << c_id;
        return nullptr;
    }
    return &it.value();
}

void CronMgr::taskAdded(QDomNode node)
{
    int c_id = 0;
    const QDomElement e = ruleOf(node, "taskAdded", &c_id);
    if (e.isNull())
        return;
    CronDataStruct cron;
    readFromXml(&cron, e);
    // An id already stored has its record replaced, and is still announced through addTask.
    cronMap.insert(c_id, cron);
    emit addTask(c_id);
}

void CronMgr::taskModified(QDomNode node)
{
    int c_id = 0;
    const QDomElement e = ruleOf(node, "taskModified", &c_id);
    CronDataStruct *cron = e.isNull() ? nullptr : findTask(c_id, "CronMgr::taskModified there is no cron task c_id:");
    if (!cron)
        return;
    // Without clearing, days 1, 2 changed to 3 would end up as 1, 2, 3, and commands dropped from
    // the rule would survive.
    cron->days.clear();
    cron->actions.clear();
    readFromXml(cron, e);
    emit updateTask(c_id);
    emit panelTaskModified(ActorCronTask, c_id);
}

void CronMgr::taskDeleted(QDomNode node)
{
    int c_id = 0;
    if (ruleOf(node, "taskDeleted", &c_id).isNull())
        return;
    // remove returns the number of entries taken out, so 0 means the id was unknown and no signal
    // is sent. By the time deleteTask is emitted, getTask already returns null for this id.
    if (!cronMap.remove(c_id)) {
        qWarning() << "CronMgr::taskDeleted there is no task c_id:" << c_id;
        return;
    }
    emit deleteTask(c_id);
}

void CronMgr::taskActivated(QDomNode node)
{
    int c_id = 0;
    const QDomElement e = ruleOf(node, "taskActivated", &c_id);
    CronDataStruct *cron = e.isNull() ? nullptr : findTask(c_id, "CronMgr::taskActivated there is no cron task c_id:");
    if (!cron)
        return;
    // The flag is all that is read here; the trigger, e-mail and commands keep their stored
    // values.
    cron->active = intAttr(e, "active");
    emit updateTask(c_id);
    emit panelTaskModified(ActorCronTask, c_id);
}

void CronMgr::taskDateModified(QDomNode node)
{
    int c_id = 0;
    const QDomElement e = ruleOf(node, "taskDateModified", &c_id);
    CronDataStruct *cron = e.isNull() ? nullptr : findTask(c_id, "CronMgr::taskDateModified there is no cron task c_id:");
    if (!cron)
        return;
    cron->date_type = intAttr(e, "date_type");
    cron->date = readDate(e.attribute(QStringLiteral("date")));
    cron->time = readTime(e.attribute(QStringLiteral("time")));
    // Assigned rather than appended, so the old days need no clearing first. The commands, e-mail
    // and active flag are left alone.
    cron->days = RuleXml::readDays(e);
    emit updateTask(c_id);
    emit panelTaskModified(ActorCronTask, c_id);
}

bool CronMgr::isFunctionUsed(int funct_id) const
{
    for (const CronDataStruct &cron : cronMap) {
        for (const TaskCmdDataStruct &cmd : cron.actions) {
            // Kind and id must both match. Inactive rules count as well, since active is not
            // looked at.
            if (cmd.actor_type == ActorPanelFunction && cmd.actor_id == funct_id)
                return true;
        }
    }
    return false;
}

QMap<int, QList<int>> CronMgr::getTaskMembers(int c_id) const
{
    QMap<int, QList<int>> members;
    const CronDataStruct *cron = getTask(c_id);
    if (!cron) {
        qWarning() << "CronMgr::getTaskMembers there is no task c_id" << c_id;
        return members;
    }
    // The map is walked in cmd_id order, and a kind's list is created at its first command.
    // Commands with kind and id 3/7, 5/2 and 3/7 give 3: [7, 7] and 5: [2].
    for (const TaskCmdDataStruct &cmd : cron->actions)
        members[cmd.actor_type].append(cmd.actor_id);
    return members;
}

void CronMgr::clearCronMap()
{
    // Emits nothing itself; settingsCronConfig announces the result once the map is refilled.
    cronMap.clear();
}
