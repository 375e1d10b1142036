// Requests of the logic rules (module "logic") and the motion-light bindings
// (module "motion"): the controller stores an added rule under a new id,
// numbers its commands 1..n, replaces a modified rule, changes the watched
// actors or deletes one, and confirms with the update of the same kind. The
// house document follows, so that a client that connects later sees the
// rules as they now are.
#include "simulator/sim-rule-table.h"

#include <QMap>

#include <memory>

namespace {

struct TaskModule
{
    QString module;    // "logic", "motion"
    QString config;    // the house's list element
    QString idAttr;    // l_id, mc_id
    QString cmdList;   // action, assign
    QDomElement list;  // the house's list element, once read
};

int intAttr(const QDomElement &e, const QString &name)
{
    return e.attribute(name).toInt();
}

void readHouse(const QList<QDomDocument> &house, TaskModule *state)
{
    for (const QDomDocument &doc : house) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (module.attribute(QStringLiteral("name")) != state->module)
            continue;
        const QDomElement list = module.firstChildElement(state->config);
        if (!list.isNull())
            state->list = list;
    }
}

QDomElement findRule(const TaskModule &state, int id)
{
    for (QDomElement e = state.list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (intAttr(e, state.idAttr) == id)
            return e;
    }
    return QDomElement();
}

// The rule of a request as the house keeps it: under its id, the commands
// numbered in their order.
QDomElement houseRule(const TaskModule &state, const QDomElement &sent, int id)
{
    QDomElement rule = state.list.ownerDocument().importNode(sent, true).toElement();
    rule.setAttribute(state.idAttr, id);
    int cmd_id = 0;
    const QDomElement cmds = rule.firstChildElement(state.cmdList);
    for (QDomElement c = cmds.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        c.setAttribute(QStringLiteral("cmd_id"), ++cmd_id);
    return rule;
}

// <update><module name="…"><command>rule</command></module></update>
SimReply update(const TaskModule &state, const QString &command, const QDomElement &rule)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), state.module);
    root.appendChild(module);
    QDomElement e = doc.createElement(command);
    module.appendChild(e);
    e.appendChild(doc.importNode(rule, true));
    return SimReply{doc, true};
}

void addTaskRules(SimRuleTable &table, TaskModule module)
{
    auto state = std::make_shared<TaskModule>(std::move(module));
    readHouse(table.house(), state.get());
    const QString request = QStringLiteral("request");

    table.addHandler(request, state->module, QStringLiteral("addTask"), [state](const QDomElement &command) {
        const QDomElement sent = command.firstChildElement();
        if (state->list.isNull() || sent.isNull())
            return QList<SimReply>();
        const QDomElement rule = houseRule(*state, sent, simNextId(state->list, state->idAttr));
        state->list.appendChild(rule);
        return QList<SimReply>{update(*state, QStringLiteral("taskAdded"), rule)};
    });
    table.addHandler(request, state->module, QStringLiteral("modTask"), [state](const QDomElement &command) {
        const QDomElement sent = command.firstChildElement();
        const int id = intAttr(sent, state->idAttr);
        const QDomElement old = findRule(*state, id);
        if (old.isNull())
            return QList<SimReply>();
        const QDomElement rule = houseRule(*state, sent, id);
        state->list.replaceChild(rule, old);
        return QList<SimReply>{update(*state, QStringLiteral("taskModified"), rule)};
    });
    table.addHandler(request, state->module, QStringLiteral("modTaskActor"), [state](const QDomElement &command) {
        const QDomElement sent = command.firstChildElement();
        QDomElement rule = findRule(*state, intAttr(sent, state->idAttr));
        if (rule.isNull())
            return QList<SimReply>();
        const QDomElement actors =
            state->list.ownerDocument().importNode(sent.firstChildElement(QStringLiteral("actors")), true).toElement();
        const QDomElement old = rule.firstChildElement(QStringLiteral("actors"));
        if (old.isNull())
            rule.appendChild(actors);
        else
            rule.replaceChild(actors, old);
        return QList<SimReply>{update(*state, QStringLiteral("taskActorModified"), sent)};
    });
    table.addHandler(request, state->module, QStringLiteral("delTask"), [state](const QDomElement &command) {
        const int id = intAttr(command.firstChildElement(), state->idAttr);
        const QDomElement rule = findRule(*state, id);
        if (rule.isNull())
            return QList<SimReply>();
        state->list.removeChild(rule);
        QDomDocument doc;
        QDomElement gone = doc.createElement(rule.tagName());
        gone.setAttribute(state->idAttr, id);
        return QList<SimReply>{update(*state, QStringLiteral("taskDeleted"), gone)};
    });
}

SimRuleTable::Registration logicRules([](SimRuleTable &table) {
    addTaskRules(table, {QStringLiteral("logic"), QStringLiteral("logicConfig"), QStringLiteral("l_id"),
                         QStringLiteral("action"), QDomElement()});
    addTaskRules(table, {QStringLiteral("motion"), QStringLiteral("motionLightConfig"), QStringLiteral("mc_id"),
                         QStringLiteral("assign"), QDomElement()});
});

} // namespace
