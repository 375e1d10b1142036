// Requests of the timed rules (module "cron"): the controller stores an added
// rule under a new c_id, replaces, deletes or re-dates one, numbers each
// rule's commands 1..n in the order sent, and confirms with taskAdded,
// taskModified, taskDeleted or taskDateModified; the house document follows,
// so that a client that connects later sees the rules as they now are.
#include "simulator/sim-rule-table.h"

#include "core/next-free-key.h"

#include <QMap>

#include <memory>

namespace {

const QString cronModule = QStringLiteral("cron");

// State shared by the four handlers below. The elements in rules are handles to the same nodes
// that hang under config, so a rule added, replaced or removed in one has to change in the other
// as well. Rules are only present when config is not null.
struct CronState
{
    QDomElement config; // the house's cronConfig
    QMap<int, QDomElement> rules;
};

// A missing or non-numeric attribute, or a null element, gives 0, so a request without a rule is
// looked up under c_id 0.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

// Keeps handles into the house's own documents, so later edits show up there without being written
// back. Without a cron module config stays null, which addTask checks for. If two rules share a
// c_id, the later one takes the place in the map.
void readHouse(const QList<QDomDocument> &house, CronState *state)
{
    for (const QDomDocument &doc : house) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (module.attribute(QStringLiteral("name")) != cronModule)
            continue;
        state->config = module.firstChildElement();
        for (QDomElement e = state->config.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            state->rules.insert(intAttr(e, "c_id"), e);
    }
}

// An attribute that the source lacks is written as an empty string, overwriting what the target
// had, rather than being skipped.
void copyAttributes(const QDomElement &from, QDomElement &to, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        to.setAttribute(QString::fromLatin1(name), from.attribute(QString::fromLatin1(name)));
}

// The document passed by value is still the same document, so the new nodes belong to it. The
// result is never null: a request without days gives an empty list. A day that is not a number is
// stored as 0.
QDomElement daysOf(QDomDocument doc, const QDomElement &sent)
{
    QDomElement days = doc.createElement(QStringLiteral("days"));
    const QDomElement list = sent.firstChildElement(QStringLiteral("days"));
    for (QDomElement d = list.firstChildElement(); !d.isNull(); d = d.nextSiblingElement()) {
        QDomElement day = doc.createElement(QStringLiteral("d"));
        day.setAttribute(QStringLiteral("day"), intAttr(d, "day"));
        days.appendChild(day);
    }
    return days;
}

// The rule of a request as the house keeps it, under c_id, its commands
// numbered in the order sent.
QDomElement houseRule(QDomDocument doc, const QDomElement &sent, int c_id)
{
    QDomElement rule = doc.createElement(QStringLiteral("cron"));
    rule.setAttribute(QStringLiteral("c_id"), c_id);
    // Only the attributes named here and on the commands below are stored; others in the request
    // are dropped.
    copyAttributes(sent, rule, {"date_type", "date", "time", "active", "send_email", "email"});
    rule.appendChild(daysOf(doc, sent));
    QDomElement action = doc.createElement(QStringLiteral("action"));
    int cmd_id = 0;
    const QDomElement sentAction = sent.firstChildElement(QStringLiteral("action"));
    for (QDomElement c = sentAction.firstChildElement(QStringLiteral("cmd")); !c.isNull();
         c = c.nextSiblingElement(QStringLiteral("cmd"))) {
        QDomElement cmd = doc.createElement(QStringLiteral("cmd"));
        // Numbering ignores any cmd_id sent: commands arriving as 7, 3, 9 are kept as 1, 2, 3.
        cmd.setAttribute(QStringLiteral("cmd_id"), ++cmd_id);
        copyAttributes(c, cmd, {"cmd_type", "actor_id", "actor_type", "actor_vendor", "cmd_data"});
        action.appendChild(cmd);
    }
    rule.appendChild(action);
    return rule;
}

// <update><module name="cron"><change>rule</change></module></update>
SimReply update(const QString &change, const QDomElement &rule)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), cronModule);
    root.appendChild(module);
    QDomElement e = doc.createElement(change);
    module.appendChild(e);
    // A deep copy brings the days and commands along and leaves the house's own node where it is;
    // later edits of the rule do not alter a reply already built.
    e.appendChild(doc.importNode(rule, true));
    return SimReply{doc, true};
}

SimRuleTable::Registration cronRules([](SimRuleTable &table) {
    // Each handler holds a copy of this pointer, so the state lives as long as any of them.
    auto state = std::make_shared<CronState>();
    readHouse(table.house(), state.get());
    const QString request = QStringLiteral("request");
    const auto sentRule = [](const QDomElement &command) { return command.firstChildElement(QStringLiteral("cron")); };

    table.addHandler(request, cronModule, QStringLiteral("addTask"), [state, sentRule](const QDomElement &command) -> QList<SimReply> {
        if (state->config.isNull() || sentRule(command).isNull())
            return {};
        // The new id is chosen from the keys in use, and a c_id in the request is ignored.
        const int c_id = nextFreeKey(state->rules);
        QDomElement rule = houseRule(state->config.ownerDocument(), sentRule(command), c_id);
        state->config.appendChild(rule);
        state->rules.insert(c_id, rule);
        return {update(QStringLiteral("taskAdded"), rule)};
    });

    table.addHandler(request, cronModule, QStringLiteral("modTask"), [state, sentRule](const QDomElement &command) -> QList<SimReply> {
        const int c_id = intAttr(sentRule(command), "c_id");
        if (!state->rules.contains(c_id))
            return {};
        QDomElement rule = houseRule(state->config.ownerDocument(), sentRule(command), c_id);
        // The old node is looked up in the map, so this must come before the insert that
        // overwrites it. Replacing also keeps the rule's position among its siblings.
        state->config.replaceChild(rule, state->rules.value(c_id));
        state->rules.insert(c_id, rule);
        return {update(QStringLiteral("taskModified"), rule)};
    });

    // Edits the stored node in place, so its commands, active flag and e-mail settings survive and
    // the map needs no update. The days are replaced as a whole, and a request without any leaves
    // the rule with an empty list.
    table.addHandler(request, cronModule, QStringLiteral("modTaskDate"), [state, sentRule](const QDomElement &command) -> QList<SimReply> {
        const QDomElement sent = sentRule(command);
        const int c_id = intAttr(sent, "c_id");
        if (!state->rules.contains(c_id))
            return {};
        QDomElement rule = state->rules.value(c_id);
        copyAttributes(sent, rule, {"date_type", "date", "time"});
        const QDomElement oldDays = rule.firstChildElement(QStringLiteral("days"));
        if (oldDays.isNull())
            rule.appendChild(daysOf(rule.ownerDocument(), sent));
        else
            rule.replaceChild(daysOf(rule.ownerDocument(), sent), oldDays);
        return {update(QStringLiteral("taskDateModified"), rule)};
    });

    table.addHandler(request, cronModule, QStringLiteral("delTask"), [state](const QDomElement &command) -> QList<SimReply> {
        // The id comes in a task element here, not in a cron element as in the other requests.
        const int c_id = intAttr(command.firstChildElement(QStringLiteral("task")), "c_id");
        if (!state->rules.contains(c_id))
            return {};
        // Taking the rule drops it from the map and hands its node to removeChild, so both places
        // forget it in one step.
        state->config.removeChild(state->rules.take(c_id));
        QDomDocument doc;
        QDomElement e = doc.createElement(QStringLiteral("cron"));
        e.setAttribute(QStringLiteral("c_id"), c_id);
        return {update(QStringLiteral("taskDeleted"), e)};
    });
});

} // namespace
