// The requests of the wall-panel function pages (device, temperature and
// event commands of a press). Like the controller, the simulator gives an
// added command the next id of its press's list, renumbers a list from 1 in
// the order a saved order gives (dropping what it does not name), and
// confirms a change or deletion only of a command it holds.
#include "simulator/sim-rule-table.h"

#include <QSet>

#include <map>
#include <memory>
#include <tuple>

namespace {

// The kind is part of the Lists key, so device, temperature and event commands of the same press
// are numbered apart, and command 1 may exist once in each.
enum class Kind { Device, Temp, Event };

// Command ids held per function, kind and press.
using Lists = std::map<std::tuple<int, Kind, int>, QSet<int>>;

// Ties one list element of a function's commands to the kind and button_mode by which requests
// name that same list.
struct ListTag
{
    const char *tag;
    Kind kind;
    int mode;
};

// Both readHouse and modeHasList use this table, so a new row makes a list readable from the house
// and open to requests. Modes 4 and 6 have no list, and only modes 1 and 2 have Temp and Event
// lists.
const ListTag listTags[] = {
    {"upShortCmd", Kind::Device, 1},      {"downShortCmd", Kind::Device, 2},     {"upLongCmd", Kind::Device, 3},
    {"downLongCmd", Kind::Device, 5},     {"stopCmd", Kind::Device, 7},          {"upShortTempCmd", Kind::Temp, 1},
    {"downShortTempCmd", Kind::Temp, 2},  {"upShortEventCmd", Kind::Event, 1},   {"downShortEventCmd", Kind::Event, 2},
};

bool modeHasList(Kind kind, int mode)
{
    for (const ListTag &list : listTags) {
        if (list.kind == kind && list.mode == mode)
            return true;
    }
    return false;
}

// A missing or non-numeric attribute, or a null element, reads as 0. The handlers rely on this to
// refuse an incomplete request.
int number(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

// The commands of the house's function catalogue.
void readHouse(const QList<QDomDocument> &house, Lists *lists)
{
    for (const QDomDocument &doc : house) {
        const QDomNodeList configs = doc.elementsByTagName(QStringLiteral("panelFunctionConfig"));
        for (int i = 0; i < configs.size(); ++i) {
            for (QDomElement f = configs.at(i).firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
                const int funct_id = number(f, "funct_id");
                const QDomElement commands = f.firstChildElement(QStringLiteral("commands"));
                for (const ListTag &list : listTags) {
                    // The index operator creates the entry even when the house has no such
                    // element, so a function of the catalogue starts with a set, perhaps empty,
                    // for each row of listTags.
                    QSet<int> &ids = (*lists)[{funct_id, list.kind, list.mode}];
                    const QDomElement e = commands.firstChildElement(QString::fromLatin1(list.tag));
                    for (QDomElement cmd = e.firstChildElement(); !cmd.isNull(); cmd = cmd.nextSiblingElement())
                        ids.insert(number(cmd, "cmd_id"));
                }
            }
        }
    }
}

// <update><module name="panel"><tag>payload</tag></module></update>
SimReply update(const QString &tag, const QDomElement &payload)
{
    SimReply reply;
    QDomDocument &doc = reply.doc;
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), QStringLiteral("panel"));
    root.appendChild(module);
    QDomElement command = doc.createElement(tag);
    module.appendChild(command);
    // The payload belongs to the request's document, so a deep copy is imported and the request
    // stays as it was.
    command.appendChild(doc.importNode(payload, true));
    return reply;
}

// Registers the requests of one kind. The handlers share ownership of the lists, so an id added by
// one is seen by the others. An empty order tag means that the kind has no order request.
void addRules(SimRuleTable &table, const std::shared_ptr<Lists> &lists, Kind kind, const QString &add,
              const QString &mod, const QString &del, const QString &order)
{
    const QString request = QStringLiteral("request");
    const QString module = QStringLiteral("panel");
    table.addHandler(request, module, add, [lists, kind, add](const QDomElement &command) {
        QDomElement cmd = command.firstChildElement(QStringLiteral("cmd"));
        const int funct_id = number(cmd, "funct_id");
        const int mode = number(cmd, "button_mode");
        // A null cmd reads as function 0 and stops here. The function need not be in the house: a
        // positive id gets its list on the first add.
        if (funct_id <= 0 || !modeHasList(kind, mode))
            return QList<SimReply>();
        QSet<int> &ids = (*lists)[{funct_id, kind, mode}];
        // Takes one above the highest id held, or 1 for an empty list. Held ids 1 and 3 give 4, so
        // the gap at 2 is not filled.
        int id = 1;
        for (int held : qAsConst(ids))
            id = qMax(id, held + 1);
        ids.insert(id);
        SimReply reply = update(add, cmd);
        // The path runs through update, module and the add tag to the copied cmd, so the new id is
        // set on the confirmation and not on the request.
        reply.doc.documentElement().firstChildElement().firstChildElement().firstChildElement().setAttribute(
            QStringLiteral("cmd_id"), id);
        return QList<SimReply>{reply};
    });
    for (const QString &tag : {mod, del}) {
        table.addHandler(request, module, tag, [lists, kind, tag, del](const QDomElement &command) {
            const QDomElement cmd = command.firstChildElement(QStringLiteral("cmd"));
            // Unlike the index operator, find adds no entry for an unknown function. The mode
            // needs no modeHasList check, because the keys hold only modes taken from listTags.
            const auto list = lists->find({number(cmd, "funct_id"), kind, number(cmd, "button_mode")});
            if (list == lists->end() || !list->second.contains(number(cmd, "cmd_id")))
                return QList<SimReply>();
            // Only ids are kept here, so a modification is confirmed without changing the list.
            if (tag == del)
                list->second.remove(number(cmd, "cmd_id"));
            return QList<SimReply>{update(tag, cmd)};
        });
    }
    if (order.isEmpty())
        return;
    table.addHandler(request, module, order, [lists, kind, order](const QDomElement &command) {
        const QDomElement e = command.firstChildElement(QStringLiteral("order"));
        const int mode = number(e, "button_mode");
        if (!modeHasList(kind, mode))
            return QList<SimReply>();
        QSet<int> &ids = (*lists)[{number(e, "funct_id"), kind, mode}];
        // The new ids are the order_id values of the request. With 1, 2 and 3 held, an order
        // giving 3 the order_id 1 and 1 the order_id 2 leaves 1 and 2; the unnamed command is
        // gone.
        QSet<int> renumbered;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            // One unknown id refuses the whole order. The held set is replaced only after the
            // loop, so a refusal leaves it untouched.
            if (!ids.contains(number(c, "cmd_id")))
                return QList<SimReply>();
            renumbered.insert(number(c, "order_id"));
        }
        ids = renumbered;
        return QList<SimReply>{update(order, e)};
    });
}

// The house is read once, at installation. The handlers' copies of the pointer keep the lists
// alive after this function returns.
SimRuleTable::Registration panelConfigRules([](SimRuleTable &table) {
    auto lists = std::make_shared<Lists>();
    readHouse(table.house(), lists.get());
    addRules(table, lists, Kind::Device, QStringLiteral("addCommand"), QStringLiteral("modCommand"),
             QStringLiteral("delCommand"), QStringLiteral("saveCmdOrder"));
    addRules(table, lists, Kind::Temp, QStringLiteral("addTempCommand"), QStringLiteral("modTempCommand"),
             QStringLiteral("delTempCommand"), QString());
    addRules(table, lists, Kind::Event, QStringLiteral("addEventCommand"), QStringLiteral("modEventCommand"),
             QStringLiteral("delEventCommand"), QStringLiteral("saveEventCmdOrder"));
});

} // namespace
