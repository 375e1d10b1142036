// Sensors and meters of the sample house: with --live, one change per tick
// in turn (a motion event, a wind, rain or light status, an object's status,
// an outdoor temperature, a meter's count going up); the meters' history
// requests answered with a plausible daily history that echoes the asked
// range exactly, and a reset with a zero reading.
#include "simulator/sim-rule-table.h"

#include <QDate>
#include <QList>
#include <QMap>

#include <limits>
#include <memory>

namespace {

// Used both to parse the asked range and to write each row's date, so a change here alters what is
// accepted as well as what is sent.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// A history reply never lists more days than this.
const int maxHistoryDays = 400;

// The simulator's own running values, copied out of the settings documents as numbers. The live
// producer and the counter reset share one instance, so what one changes the other continues from.
struct SensorHouse
{
    QList<int> motion;
    QList<int> wind;
    QList<int> rain;
    QList<int> light;
    QMap<int, int> machines; // sm_id → status
    QMap<int, int> kontraktonMachine; // k_id → sm_id
    QMap<int, int> temps;    // sensor_id → temp
    QMap<int, int> counters; // ct_id → count
    // Counts the calls of nextChange. The remainder by 6 picks the kind of change, the quotient
    // picks the member or the step within that kind.
    int next = 0;
};

// A missing or non-numeric attribute reads as 0, because toInt fails to 0.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

// Elements below the child named `list`, or directly below `parent` when `list` is null. If the
// named child is absent, its null element has no children and the result is empty.
QList<QDomElement> children(const QDomElement &parent, const char *list)
{
    QList<QDomElement> result;
    const QDomElement l = list ? parent.firstChildElement(QString::fromLatin1(list)) : parent;
    for (QDomElement e = l.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        result.append(e);
    return result;
}

// Looks at the first module of each document and that module's first child element, whose tag
// decides where the ids go; other tags are skipped. It runs once at installation, so a later
// change to the documents does not reach these values.
void readHouse(const QList<QDomDocument> &house, SensorHouse *s)
{
    for (const QDomDocument &doc : house) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        const QString name = module.attribute(QStringLiteral("name"));
        const QDomElement config = module.firstChildElement();
        const QString tag = config.tagName();
        if (tag == QLatin1String("motionConfig")) {
            for (const QDomElement &e : children(config, "sensors"))
                s->motion.append(intAttr(e, "ms_id"));
        } else if (tag == QLatin1String("windSensorConfig")) {
            for (const QDomElement &e : children(config, "sensors"))
                s->wind.append(intAttr(e, "ws_id"));
        } else if (tag == QLatin1String("rainSensorConfig")) {
            for (const QDomElement &e : children(config, "sensors"))
                s->rain.append(intAttr(e, "rs_id"));
        } else if (tag == QLatin1String("lightSensorConfig")) {
            for (const QDomElement &e : children(config, "sensors"))
                s->light.append(intAttr(e, "ls_id"));
        } else if (tag == QLatin1String("stateMachineConfig")) {
            for (const QDomElement &e : children(config, "machines"))
                s->machines.insert(intAttr(e, "sm_id"), intAttr(e, "status"));
        } else if (tag == QLatin1String("kontraktonConfig")) {
            // The entries sit directly below the config element here, without a list element
            // around them, hence the null list name.
            for (const QDomElement &e : children(config, nullptr))
                s->kontraktonMachine.insert(intAttr(e, "k_id"), intAttr(e, "sm_id"));
        } else if (tag == QLatin1String("tempSensorConfig") && name == QLatin1String("temp")) {
            for (const QDomElement &e : children(config, "sensors"))
                s->temps.insert(intAttr(e, "sensor_id"), intAttr(e, "temp"));
        } else if (tag == QLatin1String("countersConfig")) {
            for (const QDomElement &e : children(config, "counters"))
                s->counters.insert(intAttr(e, "ct_id"), intAttr(e, "ct_counter"));
        }
    }
}

// An update document of `module` with one command element.
QDomElement updateCommand(QDomDocument &doc, const QString &module, const QString &command)
{
    // The returned element is a handle to a node inside `doc`, so attributes and children the
    // caller adds afterwards become part of the document.
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement m = doc.createElement(QStringLiteral("module"));
    m.setAttribute(QStringLiteral("name"), module);
    root.appendChild(m);
    QDomElement c = doc.createElement(command);
    m.appendChild(c);
    return c;
}

// The id sits on a nested sensor element, unlike the other updates here, which carry their values
// on the command element itself.
QDomDocument motionEvent(int ms_id)
{
    QDomDocument doc;
    QDomElement c = updateCommand(doc, QStringLiteral("motion"), QStringLiteral("updateMotionStatus"));
    QDomElement sensor = doc.createElement(QStringLiteral("sensor"));
    sensor.setAttribute(QStringLiteral("ms_id"), ms_id);
    c.appendChild(sensor);
    return doc;
}

// The id's attribute name is a parameter because wind, rain and light sensors each use their own.
// A condition passed as `status` arrives as 0 or 1.
QDomDocument sensorStatus(const QString &module, const QString &command, const QString &idAttr, int id, int status)
{
    QDomDocument doc;
    QDomElement c = updateCommand(doc, module, command);
    c.setAttribute(QStringLiteral("status"), status);
    c.setAttribute(idAttr, id);
    return doc;
}

QDomDocument counterValue(int ct_id, int count)
{
    QDomDocument doc;
    QDomElement c = updateCommand(doc, QStringLiteral("counter"), QStringLiteral("updateCounterValue"));
    c.setAttribute(QStringLiteral("ct_id"), ct_id);
    c.setAttribute(QStringLiteral("ct_counter"), count);
    return doc;
}

// The next change of the house, in turn over the kinds and their members.
QList<SimReply> nextChange(SensorHouse &s)
{
    // Turn 13, for example, gives 13 % 6 = 1 and 13 / 6 = 2: the weather case at step 2, with wind
    // 0, rain 1 and light 2. A kind with no members in the house still uses up its turn and yields
    // no reply.
    const int turn = s.next++;
    QList<SimReply> replies;
    switch (turn % 6) {
    case 0:
        // One sensor a turn: with two sensors, turns 0, 6 and 12 report the first, the second and
        // the first again.
        if (!s.motion.isEmpty())
            replies.append({motionEvent(s.motion.at((turn / 6) % s.motion.size())), true});
        break;
    case 1: {
        // Wind and rain come and go; the light level follows the turns.
        const int step = turn / 6;
        // Every wind sensor gets the same status in one turn: 1 at steps 1, 4, 7 and 0 at the
        // others. Rain is 1 at steps 2, 6, 10, and light runs 0, 1, 2 and starts over.
        for (int id : qAsConst(s.wind))
            replies.append({sensorStatus(QStringLiteral("windSensor"), QStringLiteral("updateWindSensorStatus"),
                                         QStringLiteral("ws_id"), id, step % 3 == 1), true});
        for (int id : qAsConst(s.rain))
            replies.append({sensorStatus(QStringLiteral("rainSensor"), QStringLiteral("updateRainSensorStatus"),
                                         QStringLiteral("rs_id"), id, step % 4 == 2), true});
        for (int id : qAsConst(s.light))
            replies.append({sensorStatus(QStringLiteral("lightSensor"), QStringLiteral("updateLightSensorLevel"),
                                         QStringLiteral("ls_id"), id, step % 3), true});
        break;
    }
    case 2:
        if (!s.machines.isEmpty()) {
            // QMap returns its keys in ascending order, so the machines take their turns in a
            // stable order whatever their order in the document.
            const int sm_id = s.machines.keys().at((turn / 6) % s.machines.size());
            // A reference into the map, so the advanced status is stored for this machine's next
            // turn. The status runs 0, 1, 2, 3 and back to 0.
            int &status = s.machines[sm_id];
            status = (status + 1) % 4;
            // A lookup from value to key; a machine that no entry names gives k_id 0, and the
            // document is still sent.
            const int k_id = s.kontraktonMachine.key(sm_id);
            QDomDocument doc;
            QDomElement c = updateCommand(doc, QStringLiteral("stateMachine"), QStringLiteral("updateStateMachineState"));
            c.setAttribute(QStringLiteral("sm_id"), sm_id);
            c.setAttribute(QStringLiteral("status"), status);
            c.setAttribute(QStringLiteral("k_id"), k_id);
            // Follows from the machine's status: 1 for statuses 1 and 3, 0 for 0 and 2.
            c.setAttribute(QStringLiteral("kontrakton_status"), status % 2);
            replies.append({doc, true});
        }
        break;
    case 3:
        // All temperature sensors move in the same turn, one document each. A value climbs by 7
        // until it reaches 250 or more and then restarts at -50: 245, 252, -50, -43.
        for (auto it = s.temps.begin(); it != s.temps.end(); ++it) {
            // A few tenths up or down, within a believable band.
            it.value() = it.value() >= 250 ? -50 : it.value() + 7;
            QDomDocument doc;
            QDomElement c = updateCommand(doc, QStringLiteral("temp"), QStringLiteral("updateTempSensorState"));
            c.setAttribute(QStringLiteral("temp"), it.value());
            c.setAttribute(QStringLiteral("sensor_id"), it.key());
            replies.append({doc, true});
        }
        break;
    // Takes remainders 4 and 5, so the meters advance in two of six turns. The step depends on the
    // id: meter 1 adds 2, meter 2 adds 3 and meter 3 adds 1.
    default:
        for (auto it = s.counters.begin(); it != s.counters.end(); ++it) {
            // A meter rolls over to 0 rather than past the largest count.
            const int step = 1 + qAbs(it.key() % 3);
            // The limit is compared before adding, since a signed sum past the maximum would be
            // undefined. With step 3, 2147483644 still goes to 2147483647, and the next turn gives
            // 0.
            it.value() = it.value() > std::numeric_limits<int>::max() - step ? 0 : it.value() + step;
            replies.append({counterValue(it.key(), it.value()), true});
        }
        break;
    }
    return replies;
}

// A believable raw count of a meter for one day: workdays lower than
// weekends, a little spread from day to day.
int dailyCount(int ct_id, const QDate &day)
{
    // Depends on the meter and the date alone, so asking for the same day again gives the same
    // count, whatever the live counter reads. Meter 1 has 9 on workdays and 9 + 9 / 2 + 1 = 14 at
    // weekends, plus a spread of 0 to 4: Monday 2024-01-01 gives 9 + 0 + 3 = 12, Saturday
    // 2024-01-06 gives 9 + 5 + 3 = 17.
    const int base = ct_id == 1 ? 9 : ct_id == 2 ? 3 : 14;
    const int weekend = day.dayOfWeek() >= 6 ? base / 2 + 1 : 0;
    const int spread = int((day.toJulianDay() * 7919 + ct_id * 104729) % 5);
    return base + weekend + spread;
}

// Builds the answer to a history request; it reads nothing from SensorHouse, so an unknown ct_id
// is answered too.
QDomDocument counterData(const QDomElement &command)
{
    QDomDocument doc;
    QDomElement c = updateCommand(doc, QStringLiteral("counter"), QStringLiteral("counterData"));
    // The range goes back exactly as asked, so the client can recognise it.
    for (const char *attr : {"ct_id", "from", "to", "range_type"})
        c.setAttribute(QString::fromLatin1(attr), command.attribute(QString::fromLatin1(attr)));
    const int ct_id = intAttr(command, "ct_id");
    const QDate from = QDate::fromString(command.attribute(QStringLiteral("from")), dateFormat);
    const QDate to = QDate::fromString(command.attribute(QStringLiteral("to")), dateFormat);
    const QDate today = QDate::currentDate();
    // An unreadable date still gets an answer, with the echoed attributes and no rows.
    if (!from.isValid() || !to.isValid())
        return doc;
    int rows = 0;
    // Rows run from the oldest day on and stop at the system's present date, so a range in the
    // future or one with `from` after `to` has none. The cap cuts the recent end: from 2020-01-01
    // the 400th and last row is 2021-02-03.
    for (QDate d = from; d <= to && d <= today && rows < maxHistoryDays; d = d.addDays(1), ++rows) {
        QDomElement row = doc.createElement(QStringLiteral("row"));
        row.setAttribute(QStringLiteral("ct_date"), d.toString(dateFormat));
        row.setAttribute(QStringLiteral("ct_counter"), dailyCount(ct_id, d));
        c.appendChild(row);
    }
    return doc;
}

// Constructing this object at program start merely registers the function; the body runs when a
// server calls installRegistered, after the house is set. The outer lambda must capture nothing,
// as Installer is a plain function pointer.
SimRuleTable::Registration sensorRules([](SimRuleTable &table) {
    // Held by the lambdas below, which keep it alive as long as the table holds them. Each
    // installation makes its own, so the controllers of two demo projects count separately.
    auto state = std::make_shared<SensorHouse>();
    readHouse(table.house(), state.get());
    table.addProducer([state]() { return nextChange(*state); });
    table.addHandler(QStringLiteral("request"), QStringLiteral("counter"), QStringLiteral("getCounterData"),
                     [](const QDomElement &command) -> QList<SimReply> {
                         // The history goes to the asking client alone, while a reset below is
                         // told to all.
                         return {SimReply{counterData(command), false}};
                     });
    table.addHandler(QStringLiteral("request"), QStringLiteral("counter"), QStringLiteral("resetCounter"),
                     [state](const QDomElement &command) -> QList<SimReply> {
                         const int ct_id = intAttr(command, "ct_id");
                         // Without this test the operator[] below would add an unknown meter to
                         // the map, and the live turns would then report it.
                         if (!state->counters.contains(ct_id))
                             return {};
                         // Resets the shared count, so the next live turn counts up from 0.
                         state->counters[ct_id] = 0;
                         return {SimReply{counterValue(ct_id, 0), true}};
                     });
});

} // namespace
