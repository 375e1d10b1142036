/*
 * Keeps the watering data in maps by id, fills them from the controller's XML and answers
 * questions about them. A configuration message fills zones, valves, icons, plans and logs; an
 * update changes valve states, replaces the plans and refreshes logs; smaller messages touch one
 * plan, valve or log. Entries whose own id is not positive are dropped when zones, valves, plans
 * and logs are read, and messages about unknown valves or plans are logged and skipped. The const
 * methods turn the maps into display texts, actor records and plan icons, and getNextWatering
 * searches the plans for the next start.
 */
#include "shading/watering-mgr.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "heating/device-icons.h"
#include "shading/watering-item.h"

#include <QDebug>

using DeviceIcons::intAttr;

namespace {
const int minutesPerDay = 1440;
// 10080 is above every start getNextWatering compares: the latest, day 7 at 23:59 counted from day
// 1, is 6 * 1440 + 1439 = 10079.
const int minutesPerWeek = 7 * minutesPerDay;

// Takes QLocale's numbering, 1 for Monday to 7 for Sunday; a number outside it gives an empty
// name.
QString dayName(int d)
{
    return Singleton::getInstance()->locale.dayName(d, QLocale::LongFormat);
}
} // namespace

WateringMgr::WateringMgr(QObject *parent)
    : QObject(parent)
{
}

// Days are appended, not replaced, so sched has to be a fresh struct; filling a used one would
// keep its old days as well.
void WateringMgr::fillSchedStruct(WateringScheduleStruct *sched, const QDomElement &e)
{
    sched->w_id = intAttr(e, "w_id");
    sched->wz_id = intAttr(e, "wz_id");
    sched->active = intAttr(e, "active") != 0;
    sched->starttime = e.attribute(QStringLiteral("starttime"));
    sched->duration = intAttr(e, "duration");
    sched->check_damp_sensor = intAttr(e, "check_damp_sensor") != 0;
    sched->check_rain_sensor = intAttr(e, "check_rain_sensor") != 0;
    for (const QDomElement &d : DeviceIcons::listOf(e, "days"))
        sched->days.append(intAttr(d, "num"));
}

// Adds to schedMap without emptying it: a plan with a known w_id is replaced, the others stay. A
// caller that brings the complete list clears the map first.
void WateringMgr::readPlans(const QDomElement &parent)
{
    for (const QDomElement &e : DeviceIcons::listOf(parent, "schedule")) {
        WateringScheduleStruct plan;
        fillSchedStruct(&plan, e);
        if (plan.w_id <= 0) {
            qDebug() << "WateringMgr: DISCARDED plan w_id:" << e.attribute(QStringLiteral("w_id"));
            continue;
        }
        schedMap.insert(plan.w_id, plan);
    }
}

// Replaces the lines of the valves named in the message and leaves the other valves' logs alone.
// An entry without msg elements empties that valve's log.
void WateringMgr::readLogs(const QDomElement &parent)
{
    for (const QDomElement &e : DeviceIcons::listOf(parent, "last")) {
        const int v_id = intAttr(e, "v_id");
        if (v_id <= 0) {
            qDebug() << "WateringMgr: DISCARDED log v_id:" << e.attribute(QStringLiteral("v_id"));
            continue;
        }
        // A valve without a log gets one.
        WateringLogStruct &log = lastLogMap[v_id];
        log.v_id = v_id;
        log.lines.clear();
        for (const QDomElement &m : DeviceIcons::listOf(e, "msg"))
            log.lines.append(m.attribute(QStringLiteral("txt")));
    }
}

// Configuration may come in several messages. While wholeSetNext is set, the message starts a new
// set and drops the old zones, plans and logs; the flag is then lowered so that the following ones
// add to it.
void WateringMgr::settingsWateringConfig(QDomNode node)
{
    qDebug() << "WateringMgr::settingsWateringConfig";
    const QDomElement config = node.toElement();
    if (wholeSetNext) {
        zoneMap.clear();
        schedMap.clear();
        lastLogMap.clear();
    }
    wholeSetNext = false;
    for (const QDomElement &e : DeviceIcons::listOf(config, "zones")) {
        WateringZoneStruct z;
        z.wz_id = intAttr(e, "wz_id");
        if (z.wz_id <= 0) {
            qDebug() << "WateringMgr::settingsWateringConfig DISCARDED wz_id:" << e.attribute(QStringLiteral("wz_id"));
            continue;
        }
        z.name = e.attribute(QStringLiteral("name"));
        zoneMap.insert(z.wz_id, z);
    }
    for (const QDomElement &e : DeviceIcons::listOf(config, "valves")) {
        WateringValveStruct v;
        v.v_id = intAttr(e, "v_id");
        if (v.v_id <= 0) {
            qDebug() << "WateringMgr::settingsWateringConfig DISCARDED v_id:" << e.attribute(QStringLiteral("v_id"));
            continue;
        }
        v.name = e.attribute(QStringLiteral("name"));
        v.state = intAttr(e, "state");
        v.wz_id = intAttr(e, "wz_id");
        valveMap.insert(v.v_id, v);
    }
    DeviceIcons::readIcons(config, "v_id", "WateringMgr::settingsWateringConfig", iconMap);
    readPlans(config);
    readLogs(config);
    dampSensorActive = intAttr(config.firstChildElement(QStringLiteral("damp_sensor")), "active") != 0;
    rainSensorActive = intAttr(config.firstChildElement(QStringLiteral("rain_sensor")), "active") != 0;
    // Comes last, so that receivers find the maps and both sensor flags filled.
    emit settingsWateringReady();
}

// Only the state of known valves is taken; an unknown one is skipped and the rest of the message
// still counts.
void WateringMgr::settingsWateringUpdate(QDomNode node)
{
    qDebug() << "WateringMgr::settingsWateringUpdate";
    const QDomElement update = node.toElement();
    for (const QDomElement &e : DeviceIcons::listOf(update, "valves")) {
        const int v_id = intAttr(e, "v_id");
        const auto it = valveMap.find(v_id);
        if (it == valveMap.end()) {
            qWarning() << "WateringMgr::settingsWateringUpdate there is no v_id:" << v_id;
            continue;
        }
        it->state = intAttr(e, "state");
    }
    // The update's plan list replaces the old one, so a plan it leaves out is gone. Logs are
    // merged instead, valve by valve.
    clearSchedMap();
    readPlans(update);
    readLogs(update);
    emit settingsWateringUpdated();
}

// The node itself is the plan element. A w_id already in the map is overwritten, so a repeated
// message leaves one entry.
void WateringMgr::planAdded(QDomNode node)
{
    const QDomElement e = node.toElement();
    qDebug() << "WateringMgr::planAdded tag:" << e.tagName();
    WateringScheduleStruct plan;
    fillSchedStruct(&plan, e);
    if (plan.w_id <= 0) {
        qWarning() << "WateringMgr::planAdded DISCARDED w_id:" << e.attribute(QStringLiteral("w_id"));
        return;
    }
    schedMap.insert(plan.w_id, plan);
}

// Changes known plans only: an unknown w_id is not added.
void WateringMgr::planModified(QDomNode node)
{
    const QDomElement e = node.toElement();
    qDebug() << "WateringMgr::planModified tag:" << e.tagName();
    const int w_id = intAttr(e, "w_id");
    const auto it = schedMap.find(w_id);
    if (it == schedMap.end()) {
        qWarning() << "WateringMgr::planModified there is no w_id:" << w_id;
        return;
    }
    // Built afresh and then copied over the entry, since filling the stored plan directly would
    // append the new days to the old ones.
    WateringScheduleStruct plan;
    fillSchedStruct(&plan, e);
    *it = plan;
}

// Removing a w_id that is not there does nothing, so a repeated message has no effect.
void WateringMgr::planDeleted(QDomNode node)
{
    const QDomElement e = node.toElement();
    qDebug() << "WateringMgr::planDeleted tag:" << e.tagName();
    schedMap.remove(intAttr(e, "w_id"));
}

void WateringMgr::updateWateringState(QDomNode node)
{
    qDebug() << "WateringMgr::updateWateringState";
    const QDomElement e = node.toElement();
    const int v_id = intAttr(e, "v_id");
    const auto it = valveMap.find(v_id);
    if (it == valveMap.end()) {
        qWarning() << "WateringMgr::updateWateringState there is no v_id:" << v_id;
        return;
    }
    it->state = intAttr(e, "state");
}

// Replaces the valve's lines with those of the message, and creates the log if the valve had none.
void WateringMgr::lastLogUpdate(QDomNode node)
{
    qDebug() << "WateringMgr::lasLogUpdate";
    const QDomElement e = node.toElement();
    const int v_id = intAttr(e, "v_id");
    if (v_id <= 0) {
        qWarning() << "WateringMgr::lastLogUpdate DISCARDED v_id:" << e.attribute(QStringLiteral("v_id"));
        return;
    }
    WateringLogStruct &log = lastLogMap[v_id];
    log.v_id = v_id;
    log.lines.clear();
    for (const QDomElement &m : DeviceIcons::listOf(e, "msg"))
        log.lines.append(m.attribute(QStringLiteral("txt")));
}

void WateringMgr::updateValveName(QDomElement e)
{
    const int v_id = intAttr(e, "v_id");
    const auto it = valveMap.find(v_id);
    if (it == valveMap.end()) {
        qWarning() << "WateringMgr::updateValveName there is no v_id:" << v_id;
        return;
    }
    // Stored before the signal goes out, so a receiver that asks getValveNameById gets the new
    // name.
    it->name = e.attribute(QStringLiteral("name"));
    emit valveNameUpdated(v_id, it->name);
}

QString WateringMgr::getValveNameById(int v_id) const
{
    const auto it = valveMap.constFind(v_id);
    if (it == valveMap.constEnd()) {
        qWarning() << "WateringMgr::getValveNameById there is no v_id:" << v_id;
        return tr("Nieznany zawór");
    }
    return it->name;
}

// Returns 0 for an unknown icon, which is no valve's id because only positive ids are stored.
int WateringMgr::getVIdByIconId(int icon_id) const
{
    const auto it = iconMap.constFind(icon_id);
    if (it == iconMap.constEnd()) {
        qWarning() << "WateringMgr::getVIdByIconId there is no icon_id:" << icon_id;
        return 0;
    }
    return it->owner_id;
}

// The pointer leads into valveMap itself. Use it at once and do not keep it: it dies when clear()
// empties the map.
const WateringValveStruct *WateringMgr::getValveStructById(int v_id) const
{
    const auto it = valveMap.constFind(v_id);
    if (it == valveMap.constEnd()) {
        qWarning() << "WateringMgr::getValveStructById there is no v_id:" << v_id;
        return nullptr;
    }
    return &it.value();
}

// value() gives an empty log for an unknown valve and, unlike operator[], adds no entry.
QStringList WateringMgr::logLines(int v_id) const
{
    return lastLogMap.value(v_id).lines;
}

QString WateringMgr::zoneName(int wz_id) const
{
    return zoneMap.value(wz_id).name;
}

// Gives two lines: the days, then start, duration and state. A plan at 06:30 for 15 minutes has
// the untranslated second line "06:30, 15 min. Aktywny". An unknown w_id gives an empty text.
QString WateringMgr::getScheduleShortString(int w_id) const
{
    const auto it = schedMap.constFind(w_id);
    if (it == schedMap.constEnd())
        return QString();
    QString days;
    // Goes by the number of days alone; seven entries count as the whole week.
    if (it->days.count() == 7) {
        days = tr("Wszystkie dni");
    } else {
        QStringList names;
        for (int d : it->days) {
            QString name = dayName(d);
            // Five or six names are cut to three letters each to keep the line short; up to four
            // stay whole.
            if (it->days.count() > 4)
                name = name.left(3);
            names.append(Helper::capitalize(name));
        }
        days = names.join(QStringLiteral(", "));
    }
    // tr() itself puts the duration in for %n and picks the plural form by it; arg() then fills in
    // the start time.
    return days + QLatin1Char('\n') + tr("%1, %n min.", "WateringMgr", it->duration).arg(it->starttime)
           + QLatin1Char(' ') + (it->active ? tr("Aktywny") : tr("Nieaktywny"));
}

// Like the short form, but day names are never cut and the second line is written out.
QString WateringMgr::getScheduleLongString(int w_id) const
{
    const auto it = schedMap.constFind(w_id);
    if (it == schedMap.constEnd())
        return QString();
    QString days;
    if (it->days.count() == 7) {
        days = tr("Wszystkie dni") + QLatin1Char(' ');
    } else {
        for (int d : it->days)
            days += Helper::capitalize(dayName(d)) + QStringLiteral(", ");
    }
    return days + QLatin1Char('\n')
           + tr("Początek: %1 czas trwania %n minut", "WateringMgr", it->duration).arg(it->starttime)
           + QLatin1Char(' ') + (it->active ? tr("Plan aktywny") : tr("Plan nieaktywny"));
}

// Looks first at the rest of this week, then, if nothing is left, at a whole week from day 1. At
// 10:00 on day 3, a plan for days 1 and 3 at 06:00 fails the first pass: day 3 gives 360, not
// above 600, and day 1 gives -2520. The second pass gives 360 for day 1 and 3240 for day 3, so day
// 1 wins. presentDay must be numbered 1 to 7 like the plans' days.
QString WateringMgr::getNextWatering(int wz_id, int presentDay, QTime time) const
{
    qDebug() << "WateringMgr::getNextWatering wz_id:" << wz_id << " presentDay:" << presentDay << " time:" << time
             << " dist:" << minutesPerWeek;
    const int now = time.hour() * 60 + time.minute();
    int best = minutesPerWeek;
    const WateringScheduleStruct *found = nullptr;
    int foundDay = 0;
    bool thisWeek = true;
    for (int pass = 0; pass < 2 && !found; ++pass) {
        thisWeek = pass == 0;
        // Has to stay a reference: found keeps the address of a plan in schedMap, and with a copy
        // it would point to a dead loop variable.
        for (const WateringScheduleStruct &plan : schedMap) {
            if (!plan.active || plan.wz_id != wz_id)
                continue;
            // A start the controller sent malformed, or a day outside the week, never comes.
            const QTime start = Helper::timeFromText(plan.starttime, QStringLiteral("hh:mm"));
            if (!start.isValid())
                continue;
            const int startMinute = start.hour() * 60 + start.minute();
            for (int d : plan.days) {
                if (d < 1 || d > 7)
                    continue;
                // Minutes from the start of the present day in the first pass, from the start of
                // day 1 in the second.
                const int m = (d - (thisWeek ? presentDay : 1)) * minutesPerDay + startMinute;
                // A start in the current minute counts as past. With equal starts the plan met
                // first is kept, since only a smaller m replaces it.
                if (m < best && (!thisWeek || d > presentDay || m > now)) {
                    best = m;
                    found = &plan;
                    foundDay = d;
                }
            }
        }
    }
    qDebug() << "WateringMgr::getNextWatering w_id:" << (found ? found->w_id : 0) << " dayofweek:" << foundDay;
    if (!found)
        return tr("Brak danych");
    // The words for today, tomorrow and the day after are used for finds of the first pass only;
    // one from the second pass is given by its day's name.
    if (thisWeek && foundDay == presentDay)
        return tr("Dziś %1, %n minut", "WateringMgr", found->duration).arg(found->starttime);
    if (thisWeek && foundDay == presentDay + 1)
        return tr("Jutro %1, %n minut", "WateringMgr", found->duration).arg(found->starttime);
    if (thisWeek && foundDay == presentDay + 2)
        return tr("Po jutrze %1, %n minut", "WateringMgr", found->duration).arg(found->starttime);
    return tr("%1 %2, %n minut", "WateringMgr", found->duration).arg(dayName(foundDay), found->starttime);
}

void WateringMgr::clearSchedMap()
{
    schedMap.clear();
}

void WateringMgr::clear()
{
    zoneMap.clear();
    valveMap.clear();
    iconMap.clear();
    schedMap.clear();
    lastLogMap.clear();
    dampSensorActive = false;
    rainSensorActive = false;
}

// No value means there is no answer here: another actor type, another kind of text or an unknown
// valve. An empty name is still an answer. The map is asked directly because getValveNameById
// would log a warning and give a placeholder.
std::optional<QString> WateringMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    if (type != ActorValve || what != Text::Name || !valveMap.contains(id))
        return std::nullopt;
    return valveMap.value(id).name;
}

// Fills in id and name only; the record's other fields keep their defaults.
QList<ActorRecord> WateringMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type != ActorValve)
        return records;
    for (const WateringValveStruct &v : valveMap) {
        ActorRecord r;
        r.id = v.v_id;
        r.name = v.name;
        records.append(r);
    }
    return records;
}

QList<IconDataStruct> WateringMgr::actorIcons(PanelActorTypes type) const
{
    return type == ActorValve ? iconMap.values() : QList<IconDataStruct>();
}

// The item is made without a parent, so the caller has to place it or delete it. For other actor
// types the result is null and setState is left untouched.
QGraphicsItem *WateringMgr::createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                           std::function<void(int)> *setState) const
{
    if (type != ActorValve)
        return nullptr;
    auto *item = new WateringItem(icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
    item->setControlEnabled(false);
    item->setStatus(0);
    // setState may be null. The function holds a bare pointer to the item and must not be called
    // once the item is deleted.
    if (setState)
        *setState = [item](int state) { item->setStatus(state); };
    return item;
}
