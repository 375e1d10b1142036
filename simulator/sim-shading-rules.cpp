// Blinds, roof windows and watering of the sample house. A blind or window
// told to move reports that it moves (work 1 up, 2 down) at once and that it
// rests at its end a few seconds later; stop and release leave it part-way.
// Valve switches and plan edits are confirmed at once and a log line of the
// valve follows a little later; a change or deletion of a plan that is not
// there is refused (no answer).
#include "simulator/sim-rule-table.h"

#include "core/next-free-key.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>

#include <memory>

namespace {

// How long a motor runs from one end to the other.
const int travelMs = 3000;
// How long after a valve request its log line comes.
const int logDelayMs = 1500;

// Holds the last resting position, not the moving one: run leaves status and open_percent as they
// were until its delayed report is due. readHouse fills the three fields by position, so their
// order matters.
struct Motor
{
    // For a blind 0 is open and 1 closed, for a window the other way round; 2 is part-way for
    // both.
    int status = 0;
    int open_percent = 0;
    int generation = 0; // every command starts a new run; older delayed reports are dropped
};

// Shared by the handlers and by the delayed end reports of run through a shared_ptr, so it lives
// as long as either can still use it.
struct ShadingState
{
    QMap<int, Motor> blinds;
    QMap<int, Motor> windows;
    // From v_id to wz_id; setWateringState refuses a v_id that is not in here.
    QMap<int, int> valveZone;
    // By v_id, newest line first; logLine cuts a list to three lines.
    QMap<int, QStringList> logs;
    // Every watering plan's id the house had or the simulator made, and
    // whether the plan is still there: a deleted plan's id is not given again.
    QMap<int, bool> planIds;
    SimClock clock;
};

// A missing or non-numeric attribute reads as 0, which callers cannot tell from a real 0. A
// request without an id is therefore looked up as id 0.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

// A document without a module gives a null element. Reading that yields empty strings and null
// children, so readHouse needs no check of its own: no name matches and the document is passed
// over.
QDomElement moduleOf(const QDomDocument &doc)
{
    return doc.documentElement().firstChildElement(QStringLiteral("module"));
}

// Copies the starting values out of the house's documents. Both the module's name and the tag of
// its first child must match, so a document of the same module with another content is passed
// over. Of two entries with the same id the later one counts.
void readHouse(const QList<QDomDocument> &house, ShadingState *state)
{
    for (const QDomDocument &doc : house) {
        const QDomElement module = moduleOf(doc);
        const QString name = module.attribute(QStringLiteral("name"));
        const QDomElement config = module.firstChildElement();
        if (name == QLatin1String("jalo") && config.tagName() == QLatin1String("jaloConfig")) {
            const QDomElement list = config.firstChildElement(QStringLiteral("jalos"));
            for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                state->blinds.insert(intAttr(e, "j_id"), {intAttr(e, "status"), intAttr(e, "open_percent"), 0});
        } else if (name == QLatin1String("window") && config.tagName() == QLatin1String("windowConfig")) {
            const QDomElement list = config.firstChildElement(QStringLiteral("windows"));
            for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                state->windows.insert(intAttr(e, "w_id"), {intAttr(e, "status"), intAttr(e, "open_percent"), 0});
        } else if (name == QLatin1String("watering") && config.tagName() == QLatin1String("config")) {
            const QDomElement valves = config.firstChildElement(QStringLiteral("valves"));
            for (QDomElement e = valves.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                state->valveZone.insert(intAttr(e, "v_id"), intAttr(e, "wz_id"));
            const QDomElement plans = config.firstChildElement(QStringLiteral("schedule"));
            for (QDomElement e = plans.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                state->planIds.insert(intAttr(e, "w_id"), true);
            const QDomElement last = config.firstChildElement(QStringLiteral("last"));
            for (QDomElement e = last.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                // The house's order is kept while logLine puts new lines in front, so the first
                // line listed here counts as the newest.
                QStringList lines;
                const QDomElement msg = e.firstChildElement(QStringLiteral("msg"));
                for (QDomElement m = msg.firstChildElement(); !m.isNull(); m = m.nextSiblingElement())
                    lines.append(m.attribute(QStringLiteral("txt")));
                state->logs.insert(intAttr(e, "v_id"), lines);
            }
        }
    }
}

// <update><module name="module"><command/></module></update>; returns the command.
QDomElement updateDoc(QDomDocument &doc, const QString &module, const QString &command)
{
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement m = doc.createElement(QStringLiteral("module"));
    m.setAttribute(QStringLiteral("name"), module);
    root.appendChild(m);
    QDomElement c = doc.createElement(command);
    m.appendChild(c);
    // The command is already attached to doc, so attributes and children the caller adds
    // afterwards are part of the document that is sent.
    return c;
}

// work is passed apart from the motor because the state does not keep it: run sends 1 or 2 with
// the position before the move, and 0 goes with a resting position.
QDomDocument motorStatus(bool blind, int id, const Motor &motor, int work)
{
    QDomDocument doc;
    QDomElement c = updateDoc(doc, blind ? QStringLiteral("jalo") : QStringLiteral("window"),
                              blind ? QStringLiteral("updateJaloStatus") : QStringLiteral("updateWindowStatus"));
    c.setAttribute(blind ? QStringLiteral("j_id") : QStringLiteral("w_id"), id);
    c.setAttribute(QStringLiteral("status"), motor.status);
    c.setAttribute(QStringLiteral("work"), work);
    c.setAttribute(QStringLiteral("open_percent"), motor.open_percent);
    return doc;
}

// A run towards one end (up: open, status 0 for a blind and 1 for a window).
QList<SimReply> run(const std::shared_ptr<ShadingState> &state, bool blind, int id, bool up)
{
    QMap<int, Motor> &motors = blind ? state->blinds : state->windows;
    // Without this check motors[id] would create a motor the house does not have.
    if (!motors.contains(id))
        return {};
    Motor &motor = motors[id];
    // A new generation cancels the end report of an earlier run. Up at 0 s makes generation 1 and
    // a stop at 1 s generation 2; at 3 s the first run's check finds 2 instead of 1, and the motor
    // stays part-way.
    const int generation = ++motor.generation;
    // The report of the move still carries the old position: a closed blind sent up gives status
    // 1, open_percent 0 and work 1.
    QList<SimReply> replies{{motorStatus(blind, id, motor, up ? 1 : 2), true, 0, {}}};
    // A copy, so that the state keeps the old position during the run. Sent up, a blind ends at
    // status 0 and a window at status 1, both with open_percent 100.
    Motor end = motor;
    end.status = blind ? (up ? 0 : 1) : (up ? 1 : 0);
    end.open_percent = up ? 100 : 0;
    SimReply rest{motorStatus(blind, id, end, 0), true, travelMs, {}};
    // This check also has an effect: if the run is still the latest one, it writes the end
    // position into the state. It therefore belongs at the end of the delay; called earlier, the
    // state would show the motor at rest while it still runs.
    rest.stillValid = [state, blind, id, generation, end] {
        QMap<int, Motor> &all = blind ? state->blinds : state->windows;
        if (all.value(id).generation != generation)
            return false;
        all[id].status = end.status;
        all[id].open_percent = end.open_percent;
        return true;
    };
    replies.append(rest);
    return replies;
}

// A stop: the motor rests part-way at once.
QList<SimReply> stop(const std::shared_ptr<ShadingState> &state, bool blind, int id)
{
    QMap<int, Motor> &motors = blind ? state->blinds : state->windows;
    if (!motors.contains(id))
        return {};
    Motor &motor = motors[id];
    // Makes the end report of a run in progress fail its check, so that it cannot overwrite the
    // position set here.
    ++motor.generation;
    // The position is fixed, not worked out from the time the motor ran: a stop after 1 s and one
    // after 2 s both give status 2 and 50 percent.
    motor.status = 2;
    motor.open_percent = 50;
    return {{motorStatus(blind, id, motor, 0), true, 0, {}}};
}

// Stores the line and builds the update at once, even if the caller has it sent later. The time in
// the line is thus that of the request, and of two requests within logDelayMs the second update
// holds both lines.
QDomDocument logLine(const std::shared_ptr<ShadingState> &state, int v_id, const QString &text)
{
    QStringList &lines = state->logs[v_id];
    lines.prepend(state->clock.now().toString(QStringLiteral("dd.MM hh:mm ")) + text);
    // A loop, since the house may have listed more than three lines: five and the new one make
    // six, and the three oldest go.
    while (lines.size() > 3)
        lines.removeLast();
    QDomDocument doc;
    QDomElement update = updateDoc(doc, QStringLiteral("watering"), QStringLiteral("lastLogUpdate"));
    QDomElement payload = doc.createElement(QStringLiteral("log"));
    payload.setAttribute(QStringLiteral("v_id"), v_id);
    update.appendChild(payload);
    QDomElement msg = doc.createElement(QStringLiteral("msg"));
    payload.appendChild(msg);
    for (const QString &line : qAsConst(lines)) {
        QDomElement m = doc.createElement(QStringLiteral("m"));
        m.setAttribute(QStringLiteral("txt"), line);
        msg.appendChild(m);
    }
    return doc;
}

// A plan update whose payload is a copy of the request's plan element.
QDomDocument planUpdate(const QString &command, const QDomElement &plan, int w_id)
{
    QDomDocument doc;
    QDomElement update = updateDoc(doc, QStringLiteral("watering"), command);
    // The plan belongs to the request's document. The import makes a deep copy owned by doc, so
    // setting w_id leaves the request as it was.
    QDomElement copy = doc.importNode(plan, true).toElement();
    copy.setAttribute(QStringLiteral("w_id"), w_id);
    update.appendChild(copy);
    return doc;
}

// The zone's first valve logs that its plans changed.
QList<SimReply> withZoneLog(const std::shared_ptr<ShadingState> &state, QDomDocument confirm, int wz_id,
                            const QString &text)
{
    // The confirmation goes first and without delay; if no valve belongs to the zone, it is the
    // only reply.
    QList<SimReply> replies{{confirm, true, 0, {}}};
    // QMap runs in the order of its keys, so the valve with the lowest v_id in the zone gets the
    // line.
    for (auto it = state->valveZone.constBegin(); it != state->valveZone.constEnd(); ++it) {
        if (it.value() == wz_id) {
            replies.append({logLine(state, it.key(), text), true, logDelayMs, {}});
            break;
        }
    }
    return replies;
}

// Each call builds a fresh state from the house of its own table, so two tables share no motors,
// plans or logs.
SimRuleTable::Registration shadingRules([](SimRuleTable &table) {
    auto state = std::make_shared<ShadingState>();
    readHouse(table.house(), state.get());
    state->clock = table.clock();
    const QString request = QStringLiteral("request");
    // In a request 1 means up for blinds and windows alike, unlike the stored status, where up
    // ends as 0 for a blind and as 1 for a window.
    auto status = [](const QDomElement &c) { return intAttr(c, "status") == 1; };

    const QString jalo = QStringLiteral("jalo");
    table.addHandler(request, jalo, QStringLiteral("jaloClicked"), [state, status](const QDomElement &c) {
        return run(state, true, intAttr(c, "j_id"), status(c));
    });
    // Pressing starts the same full run as a click. It becomes a hold through jaloReleased, whose
    // stop raises the generation before the run has ended.
    table.addHandler(request, jalo, QStringLiteral("jaloPressed"), [state, status](const QDomElement &c) {
        return run(state, true, intAttr(c, "j_id"), status(c));
    });
    table.addHandler(request, jalo, QStringLiteral("jaloReleased"),
                     [state](const QDomElement &c) { return stop(state, true, intAttr(c, "j_id")); });
    table.addHandler(request, jalo, QStringLiteral("jaloStop"),
                     [state](const QDomElement &c) { return stop(state, true, intAttr(c, "j_id")); });

    const QString window = QStringLiteral("window");
    table.addHandler(request, window, QStringLiteral("windowClicked"), [state, status](const QDomElement &c) {
        return run(state, false, intAttr(c, "w_id"), status(c));
    });
    table.addHandler(request, window, QStringLiteral("windowStop"),
                     [state](const QDomElement &c) { return stop(state, false, intAttr(c, "w_id")); });

    const QString watering = QStringLiteral("watering");
    // Only the valve's existence is checked. The state of a valve is not kept, so switching it on
    // twice is confirmed and logged twice.
    table.addHandler(request, watering, QStringLiteral("setWateringState"), [state](const QDomElement &c) {
        const QDomElement v = c.firstChildElement(QStringLiteral("v"));
        const int v_id = intAttr(v, "v_id");
        if (!state->valveZone.contains(v_id))
            return QList<SimReply>();
        // Any state other than 0 counts as on and is confirmed as 1.
        const int on = intAttr(v, "state") ? 1 : 0;
        QDomDocument doc;
        QDomElement update = updateDoc(doc, QStringLiteral("watering"), QStringLiteral("wateringStateChanged"));
        QDomElement payload = doc.createElement(QStringLiteral("v"));
        payload.setAttribute(QStringLiteral("v_id"), v_id);
        payload.setAttribute(QStringLiteral("state"), on);
        update.appendChild(payload);
        const QString text = on ? QStringLiteral("włączone ręcznie") : QStringLiteral("wyłączone ręcznie");
        return QList<SimReply>{{doc, true, 0, {}}, {logLine(state, v_id, text), true, logDelayMs, {}}};
    });
    table.addHandler(request, watering, QStringLiteral("newPlan"), [state](const QDomElement &c) {
        const QDomElement plan = c.firstChildElement(QStringLiteral("plan"));
        // Deleted plans stay in the map as false, so their keys still count as taken: with plans 1
        // and 2 and 2 deleted, the new plan does not become 2. planUpdate writes the new id over
        // any w_id the client sent.
        const int w_id = nextFreeKey(state->planIds);
        state->planIds.insert(w_id, true);
        return withZoneLog(state, planUpdate(QStringLiteral("planAdded"), plan, w_id), intAttr(plan, "wz_id"),
                           QStringLiteral("dodano plan"));
    });
    table.addHandler(request, watering, QStringLiteral("savePlan"), [state](const QDomElement &c) {
        const QDomElement plan = c.firstChildElement(QStringLiteral("plan"));
        // value gives false for an id never seen as well as for a deleted one, so one test refuses
        // both.
        if (!state->planIds.value(intAttr(plan, "w_id")))
            return QList<SimReply>();
        return withZoneLog(state, planUpdate(QStringLiteral("planModified"), plan, intAttr(plan, "w_id")),
                           intAttr(plan, "wz_id"), QStringLiteral("zmieniono plan"));
    });
    table.addHandler(request, watering, QStringLiteral("deletePlan"), [state](const QDomElement &c) {
        const QDomElement plan = c.firstChildElement(QStringLiteral("plan"));
        const int w_id = intAttr(plan, "w_id");
        if (!state->planIds.value(w_id))
            return QList<SimReply>();
        // From here on a second deletePlan or a savePlan for this id finds false and is refused.
        state->planIds.insert(w_id, false);
        return withZoneLog(state, planUpdate(QStringLiteral("planDeleted"), plan, intAttr(plan, "w_id")),
                           intAttr(plan, "wz_id"), QStringLiteral("usunięto plan"));
    });
});

} // namespace
