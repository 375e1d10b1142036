/*
 * Keeps the logic rules in a map by id and follows the controller's XML. A full configuration
 * empties the map and refills it, while a single update is dispatched by its tag to a handler that
 * adds, changes or removes one record. The handlers take the rule element and its id through
 * ruleOf, change the map first and emit their signals last, so a directly connected slot that
 * looks the rule up sees the new state. The rest answers queries on the stored rules and on the
 * name tables.
 */
#include "rules/logic-mgr.h"

#include "commands/rule-xml.h"
#include "heating/device-icons.h"

#include <QDebug>

using DeviceIcons::intAttr;

LogicMgr::LogicMgr(QObject *parent)
    : QObject(parent)
{
    retranslate();
}

// Can be called again after a language change: insert replaces the text under an existing key, and
// tr picks the translation at the time of the call.
void LogicMgr::retranslate()
{
    logicConfigNames.insert(LogicConfigNone, tr("Wybierz typ zdarzenia"));
    logicConfigNames.insert(LogicConfigWeather, tr("Deszcz Zmierzch Wiatr"));
    logicConfigNames.insert(LogicConfigTemperature, tr("Czujniki temperatury"));
    logicConfigNames.insert(LogicConfigObject, tr("Czujniki otwarcia/zamknięcia"));
    logicConfigNames.insert(LogicConfigCircuit, tr("Obwody elektryczne"));
    logicConfigNames.insert(LogicConfigJalo, tr("Rolety"));
    logicConfigNames.insert(LogicConfigWindow, tr("Okna"));
    logicConfigNames.insert(LogicConfigMotion, tr("Czujniki ruchu"));
    logicConfigNames.insert(LogicConfigCounter, tr("Liczniki mediów"));

    logicNames.insert(LogicUndefined, tr("Niezdefiniowany"));
    logicNames.insert(LogicSunrise, tr("Wschód słońca"));
    logicNames.insert(LogicSunset, tr("Zachód słońca"));
    logicNames.insert(LogicRainStart, tr("Początek deszczu"));
    logicNames.insert(LogicRainEnd, tr("Koniec deszczu"));
    logicNames.insert(LogicWindStart, tr("Początek wiatru"));
    logicNames.insert(LogicWindEnd, tr("Koniec wiatru"));
    logicNames.insert(LogicTempAbove, tr("Temperatura wyższa niż"));
    logicNames.insert(LogicTempBelow, tr("Temperatura niższa niż"));
    logicNames.insert(LogicObjectClosed, tr("Obiekt zamkniety"));
    logicNames.insert(LogicObjectOpen, tr("Obiekt otwarty"));
    logicNames.insert(LogicCircuitOn, tr("Obwód właczony"));
    logicNames.insert(LogicCircuitOff, tr("Obwód wyłączony"));
    logicNames.insert(LogicJaloClosed, tr("Roleta zamknieta"));
    logicNames.insert(LogicJaloOpen, tr("Roleta otwarta"));
    logicNames.insert(LogicWindowOpen, tr("Okno otwarte"));
    logicNames.insert(LogicWindowClosed, tr("Okno zamknięte"));
    logicNames.insert(LogicMotion, tr("Wykryto ruch"));
    logicNames.insert(LogicCounterExceeded, tr("Licznik przekroczył wartość"));
}

const LogicDataStruct *LogicMgr::getTask(int l_id) const
{
    const auto it = logicMap.constFind(l_id);
    return it == logicMap.constEnd() ? nullptr : &it.value();
}

void LogicMgr::readFromXml(LogicDataStruct *logic, const QDomElement &e)
{
    readRule(logic, e);
    RuleXml::addEmail(logic->email);
}

// Plain fields are overwritten, days and actors are appended, and a command replaces one already
// stored under the same cmd_id. A target that was filled before therefore needs its lists and
// actions cleared first, as taskModified does.
void LogicMgr::readRule(LogicDataStruct *logic, const QDomElement &e)
{
    logic->l_id = intAttr(e, "l_id");
    logic->active = intAttr(e, "active");
    logic->email = e.attribute(QStringLiteral("email"));
    logic->send_email = intAttr(e, "send_email");
    logic->lc_type = intAttr(e, "lc_type");
    logic->actor_type = intAttr(e, "actor_type");
    logic->logic_type = intAttr(e, "logic_type");
    logic->logic_val1 = intAttr(e, "logic_val1");
    logic->logic_val2 = intAttr(e, "logic_val2");
    logic->days.append(RuleXml::readDays(e));
    logic->actors.append(RuleXml::readActors(e));
    const QMap<int, TaskCmdDataStruct> cmds =
        TaskCmdDataStruct::readList(e.firstChildElement(QStringLiteral("action")), "LogicMgr::readFromXml");
    for (auto it = cmds.cbegin(); it != cmds.cend(); ++it)
        logic->actions.insert(it.key(), it.value());
}

void LogicMgr::settingsLogicConfig(QDomNode node)
{
    // Rules absent from the new configuration must not survive, and the reader below only inserts.
    clearLogicMap();
    xmlReadLogicConfig(node.firstChildElement(QStringLiteral("logicConfig")));
}

// Called on its own, it merges into the map: stored rules stay unless an element has the same id.
// The ready signal goes out once, after the whole loop, even when there were no rules.
void LogicMgr::xmlReadLogicConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    useTwilightSensor = intAttr(config, "useTwilightSensor");
    for (QDomElement e = config.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // A fresh record for each element, since reading appends to the lists and would otherwise
        // carry over the days and actors of the previous rule.
        LogicDataStruct logic;
        readFromXml(&logic, e);
        if (logic.l_id <= 0) {
            qWarning() << "LogicMgr::xmlReadLogicConfig DISCARDED l_id:" << e.attribute(QStringLiteral("l_id"));
            continue;
        }
        logicMap.insert(logic.l_id, logic);
    }
    qDebug() << "LogicMgr::xmlReadLogicConfig logicMap.count:" << logicMap.count();
    emit settingsLogicReady();
}

// Only the first child element is taken as the command; an unknown tag is logged and changes
// nothing.
void LogicMgr::updateLogicInfo(QDomNode node)
{
    const QDomElement command = node.firstChildElement();
    const QString tag = command.tagName();
    if (tag == QLatin1String("taskAdded"))
        taskAdded(command);
    else if (tag == QLatin1String("taskModified"))
        taskModified(command);
    else if (tag == QLatin1String("taskDeleted"))
        taskDeleted(command);
    else if (tag == QLatin1String("taskActivated"))
        taskActivated(command);
    else if (tag == QLatin1String("taskActorModified"))
        taskActorModified(command);
    else
        qWarning() << "LogicMgr::updateLogicInfo unknown node tag:" << tag;
}

// The id is written even when the element is rejected, so callers test the returned element and
// not l_id.
QDomElement LogicMgr::ruleOf(const QDomNode &command, const char *who, int *l_id)
{
    const QDomElement e = command.firstChildElement();
    *l_id = intAttr(e, "l_id");
    if (e.isNull() || *l_id <= 0) {
        qWarning() << who << "DISCARDED l_id:" << e.attribute(QStringLiteral("l_id"));
        return QDomElement();
    }
    return e;
}

void LogicMgr::taskAdded(QDomNode node)
{
    int l_id = 0;
    const QDomElement e = ruleOf(node, "LogicMgr::taskAdded", &l_id);
    if (e.isNull())
        return;
    LogicDataStruct logic;
    readFromXml(&logic, e);
    // An id that is already stored has its whole record replaced, and addTask is emitted all the
    // same.
    logicMap.insert(l_id, logic);
    emit addTask(l_id);
}

void LogicMgr::taskModified(QDomNode node)
{
    int l_id = 0;
    const QDomElement e = ruleOf(node, "LogicMgr::taskModified", &l_id);
    if (e.isNull())
        return;
    const auto it = logicMap.find(l_id);
    if (it == logicMap.end()) {
        qWarning() << "LogicMgr::taskModified there is no logic task l_id:" << l_id;
        return;
    }
    // Reading appends, so without clearing, a rule with days 1, 2 changed to 1, 3 would end up
    // with 1, 2, 1, 3, and commands dropped from the rule would stay in actions.
    it->days.clear();
    it->actors.clear();
    it->actions.clear();
    readFromXml(&it.value(), e);
    emit updateTask(l_id);
    emit panelTaskModified(ActorLogicTask, l_id);
}

void LogicMgr::taskActorModified(QDomNode node)
{
    int l_id = 0;
    const QDomElement e = ruleOf(node, "LogicMgr::taskActorModified", &l_id);
    if (e.isNull())
        return;
    const auto it = logicMap.find(l_id);
    if (it == logicMap.end()) {
        qWarning() << "LogicMgr::taskActorModified there is no logic task l_id:" << l_id;
        return;
    }
    // Assigned, not appended: the element's list replaces the old one. The kind of the watched
    // actors and all other fields stay as they were.
    it->actors = RuleXml::readActors(e);
    emit updateTask(l_id);
    emit panelTaskModified(ActorLogicTask, l_id);
}

void LogicMgr::taskDeleted(QDomNode node)
{
    int l_id = 0;
    if (ruleOf(node, "LogicMgr::taskDeleted", &l_id).isNull())
        return;
    // remove returns the number of entries taken out, so 0 means an unknown id, and no signal
    // follows. By the time the signals go out, getTask already returns null for this id.
    if (!logicMap.remove(l_id)) {
        qWarning() << "LogicMgr::taskDeleted there is no task l_id:" << l_id;
        return;
    }
    emit deleteTask(l_id);
    emit panelTaskDeleted(ActorLogicTask, l_id);
}

void LogicMgr::taskActivated(QDomNode node)
{
    int l_id = 0;
    const QDomElement e = ruleOf(node, "LogicMgr::taskActivated", &l_id);
    if (e.isNull())
        return;
    const auto it = logicMap.find(l_id);
    if (it == logicMap.end()) {
        qWarning() << "LogicMgr::taskActivated there is no logic task l_id:" << l_id;
        return;
    }
    // Only the flag is taken from the element; the rest of the stored rule is kept.
    it->active = intAttr(e, "active");
    emit updateTask(l_id);
    emit panelTaskModified(ActorLogicTask, l_id);
}

// Searches the commands of all stored rules, inactive ones included, and stops at the first match.
// Watched actors are not looked at.
bool LogicMgr::isFunctionUsed(int funct_id) const
{
    for (const LogicDataStruct &logic : logicMap) {
        for (const TaskCmdDataStruct &cmd : logic.actions) {
            if (cmd.actor_type == ActorPanelFunction && cmd.actor_id == funct_id)
                return true;
        }
    }
    return false;
}

QMap<int, QList<int>> LogicMgr::getTaskMembers(int l_id) const
{
    QMap<int, QList<int>> members;
    const auto it = logicMap.constFind(l_id);
    if (it == logicMap.constEnd()) {
        qWarning() << "LogicMgr::getTaskMembers there is no task l_id" << l_id;
        return members;
    }
    // The map is walked in rising cmd_id, and operator[] creates the list at a kind's first
    // command. Repeated targets are kept: commands 1 and 3 on circuit 5 and command 2 on jalo 7
    // give circuit 5, 5 and jalo 7.
    for (const TaskCmdDataStruct &cmd : it->actions)
        members[cmd.actor_type].append(cmd.actor_id);
    return members;
}

QString LogicMgr::getLogicConfigName(int logic_config_type) const
{
    // A number without an entry, such as 3, gets the fallback text, while 0 has a name of its own.
    return logicConfigNames.value(logic_config_type, tr("Nieznane zdarzenie"));
}

QString LogicMgr::getLogicName(int logic_type) const
{
    return logicNames.value(logic_type, tr("Nieznane zdarzenie"));
}

void LogicMgr::clearLogicMap()
{
    logicMap.clear();
    useTwilightSensor = 0;
}

// An empty result means the table is not one of the two held here. An unknown id in either of them
// still yields the fallback text.
std::optional<QString> LogicMgr::tableName(NameTable table, int id) const
{
    if (table == NameTable::LogicConfig)
        return getLogicConfigName(id);
    if (table == NameTable::Logic)
        return getLogicName(id);
    return std::nullopt;
}

QMap<int, QList<int>> LogicMgr::actorMembers(PanelActorTypes type, int id) const
{
    // The id is checked here first because getTaskMembers logs a warning for an unknown one; here
    // it just gives an empty map.
    if (type != ActorLogicTask || !logicMap.contains(id))
        return {};
    return getTaskMembers(id);
}
