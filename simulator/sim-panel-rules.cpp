// Requests of modules "panel" and "pilot". The rules keep the house's own
// documents (87-panel-*.xml, 88-pilot-*.xml) in step, so that a reconnection
// sends what the client changed: functions added, renamed, restored or
// deleted, panel units' function slots, the commands of every press, and the
// remotes' names, bound functions and commands. Each change is confirmed with
// the update the client waits for (vrmUpdated after a unit changed, and
// updateMembers after a command changed). A "button" press runs the
// function's commands of that press on the house's lights and blinds.
#include "simulator/sim-rule-table.h"

#include <QMap>

#include <memory>

namespace {

int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

// Indexed by button_mode. The null entries 0, 4 and 6 are modes without a list, and listTag checks
// for them before it builds a string.
const char *const deviceLists[] = {nullptr, "upShortCmd", "downShortCmd", "upLongCmd", nullptr, "downLongCmd", nullptr,
                                   "stopCmd"};

// Returns the list element's name for a press, or an empty string that callers treat as a refusal.
// Kind is empty for device commands.
QString listTag(const QString &kind, int button_mode)
{
    if (button_mode < 1 || button_mode > 7 || !deviceLists[button_mode])
        return QString();
    const QString device = QString::fromLatin1(deviceLists[button_mode]);
    if (kind.isEmpty())
        return device;
    // Temp and Event lists exist only for modes 1 and 2.
    if (button_mode > 2)
        return QString();
    // Cuts the ending "Cmd" and puts the kind before it: mode 1 with "Temp" turns upShortCmd into
    // upShort and then upShortTempCmd.
    return device.left(device.size() - 3) + kind + QStringLiteral("Cmd");
}

// Finds the first child with this tag or appends an empty one. A QDomElement is a handle to a
// shared node, so the new child appears in the caller's document although parent is passed by
// value.
QDomElement child(QDomElement parent, const QString &tag)
{
    QDomElement e = parent.firstChildElement(tag);
    if (e.isNull()) {
        e = parent.ownerDocument().createElement(tag);
        parent.appendChild(e);
    }
    return e;
}

// Returns the first child element whose attribute equals id, or a null element. A null parent has
// no children and gives null too, so lookups can be chained and checked once at the end. A missing
// attribute counts as 0.
QDomElement findById(const QDomElement &parent, const char *attr, int id)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (intAttr(e, attr) == id)
            return e;
    }
    return QDomElement();
}

// An update document of a module with one command element holding a copy
// of `payload` (when not null); returns the command element.
QDomElement newUpdate(QDomDocument &doc, const QString &module, const QString &command)
{
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement m = doc.createElement(QStringLiteral("module"));
    m.setAttribute(QStringLiteral("name"), module);
    root.appendChild(m);
    QDomElement e = doc.createElement(command);
    m.appendChild(e);
    return e;
}

SimReply reply(const QString &module, const QString &command, const QDomElement &payload)
{
    QDomDocument doc;
    QDomElement e = newUpdate(doc, module, command);
    // The payload usually lives in the house or the request, so the reply gets its own deep copy.
    // Later changes to the house do not alter a reply already built, which also means a change
    // must be complete before this call.
    if (!payload.isNull())
        e.appendChild(doc.importNode(payload, true));
    return SimReply{doc, true};
}

// Returns a handle into the house's own document, not a copy, so edits through it change what the
// house holds. Only the first child element of the module is compared with tag; the first matching
// document wins, and no match gives a null element.
QDomElement moduleElement(const QList<QDomDocument> &house, const QString &module, const QString &tag)
{
    for (const QDomDocument &doc : house) {
        const QDomElement m = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (m.attribute(QStringLiteral("name")) == module && m.firstChildElement().tagName() == tag)
            return m.firstChildElement();
    }
    return QDomElement();
}

// The members of a command holder: every target of its device commands, each once.
void refreshMembers(QDomElement holder, const QDomElement &commands)
{
    QDomElement members = child(holder, QStringLiteral("members"));
    // The list is rebuilt from nothing, because a removed or modified command may have been the
    // last one for its target while other commands still use theirs.
    while (!members.firstChild().isNull())
        members.removeChild(members.firstChild());
    QList<QPair<int, int>> seen;
    for (QDomElement list = commands.firstChildElement(); !list.isNull(); list = list.nextSiblingElement()) {
        // Temperature and event lists are told apart by their tag names, as built by listTag, and
        // add no members.
        if (list.tagName().contains(QLatin1String("Temp")) || list.tagName().contains(QLatin1String("Event")))
            continue;
        for (QDomElement c = list.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QPair<int, int> actor(intAttr(c, "actor_type"), intAttr(c, "actor_id"));
            // Targets of type 180 are left out. For the rest the pair of type and id decides, so
            // light 4 and blind 4 both stay, while a second command for the same pair adds
            // nothing. Members keep the order of first appearance.
            if (actor.first == 180 || seen.contains(actor))
                continue;
            seen.append(actor);
            QDomElement m = holder.ownerDocument().createElement(QStringLiteral("m"));
            m.setAttribute(QStringLiteral("actor_type"), actor.first);
            m.setAttribute(QStringLiteral("actor_id"), actor.second);
            members.appendChild(m);
        }
    }
}

// One device command run on the house: the request the client's own plan
// would send for it, answered by the light and blind rules.
QDomDocument deviceRequest(const QDomElement &cmd)
{
    const int type = intAttr(cmd, "actor_type");
    const int cmd_type = intAttr(cmd, "cmd_type");
    const int id = intAttr(cmd, "actor_id");
    // Without cmd_data this gives one empty string, so the size check further down decides whether
    // a dimmer value is present.
    const QStringList values = cmd.attribute(QStringLiteral("cmd_data")).split(QLatin1Char('x'));
    QString module;
    QString command;
    QList<QPair<QString, int>> attrs;
    // For these types cmd_type 1 switches on and 2 switches off. Type 20 also comes here for those
    // two and reaches the dimmer branch only with 10 to 13.
    if ((type == 10 || type == 20 || type == 25) && (cmd_type == 1 || cmd_type == 2)) {
        module = QStringLiteral("light");
        command = QStringLiteral("circuitSet");
        attrs = {{QStringLiteral("lc_id"), id}, {QStringLiteral("status"), cmd_type == 1 ? 1 : 0}};
    } else if (type == 20 && cmd_type >= 10 && cmd_type <= 13) {
        // 10 and 12 switch on, 11 and 13 switch off with value 0. When on, the first field of
        // cmd_data is the value if there are at least seven fields, otherwise 100:
        // "60x0x0x0x0x0x0" gives 60, and "60" alone gives 100.
        const bool on = cmd_type == 10 || cmd_type == 12;
        module = QStringLiteral("light");
        command = QStringLiteral("dimmerValue");
        attrs = {{QStringLiteral("lc_id"), id},
                 {QStringLiteral("dimmer_val"), on ? (values.size() >= 7 ? values.at(0).toInt() : 100) : 0}};
    } else if (type == 30 && (cmd_type == 20 || cmd_type == 21)) {
        module = QStringLiteral("jalo");
        command = QStringLiteral("jaloClicked");
        attrs = {{QStringLiteral("j_id"), id}, {QStringLiteral("status"), cmd_type == 20 ? 1 : 0}};
    } else if (type == 30 && cmd_type == 22) {
        module = QStringLiteral("jalo");
        command = QStringLiteral("jaloStop");
        attrs = {{QStringLiteral("j_id"), id}};
    } else {
        // A null document tells the button handler that this command has nothing to run, and it
        // goes on with the next one.
        return QDomDocument();
    }
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("request"));
    doc.appendChild(root);
    QDomElement m = doc.createElement(QStringLiteral("module"));
    m.setAttribute(QStringLiteral("name"), module);
    root.appendChild(m);
    QDomElement e = doc.createElement(command);
    for (const auto &a : attrs)
        e.setAttribute(a.first, a.second);
    m.appendChild(e);
    return doc;
}

// Shared by the handlers of both modules. The first three members are handles into the house's
// documents, so changing them changes the house; each is null if the house has no such element,
// and the handlers then give no reply.
struct PanelState
{
    QDomElement config;    // panelConfig of the house
    QDomElement functions; // panelFunctionConfig of the house
    QDomElement pilots;    // pilotConfig of the house
    QMap<int, QDomElement> original; // built-in functions as first served, for restoring
};

QDomElement unitElement(const PanelState &s, int vrm_id)
{
    return findById(s.config.firstChildElement(QStringLiteral("f2vrm")), "vrm_id", vrm_id);
}

// Sends the whole unit with its slots. The unit is copied at this point, so the slots must be
// renumbered before the call.
SimReply vrmUpdate(const QDomElement &unit)
{
    return reply(QStringLiteral("panel"), QStringLiteral("vrmUpdated"), unit);
}

// Gives the slots order_id 1, 2, 3 and so on in document order. It has to follow each insertion,
// removal or move of a slot, since the numbers are not corrected anywhere else.
void renumberSlots(QDomElement unit)
{
    int order = 1;
    for (QDomElement slot = unit.firstChildElement(); !slot.isNull(); slot = slot.nextSiblingElement())
        slot.setAttribute(QStringLiteral("order_id"), order++);
}

// A command change of a function's press: kind "" device, "Temp", "Event".
QList<SimReply> commandChange(PanelState &s, const QString &tag, const QString &kind, const QDomElement &command)
{
    // The payload is the first child of the command element. For an order request it carries
    // funct_id and button_mode itself and lists the commands as its children.
    const QDomElement payload = command.firstChildElement();
    QDomElement function = findById(s.functions, "funct_id", intAttr(payload, "funct_id"));
    const QString list = listTag(kind, intAttr(payload, "button_mode"));
    if (function.isNull() || list.isEmpty())
        return {};
    QDomElement commands = child(function, QStringLiteral("commands"));
    QDomElement cmds = child(commands, list);
    // The request is left alone: this copy becomes the confirmation and gets the new cmd_id on an
    // add. The list receives a further copy, so the two nodes stay independent.
    QDomElement confirmed = payload.cloneNode(true).toElement();
    if (tag.startsWith(QLatin1String("add"))) {
        confirmed.setAttribute(QStringLiteral("cmd_id"), simNextId(cmds, QStringLiteral("cmd_id")));
        cmds.appendChild(confirmed.cloneNode(true));
    } else if (tag.startsWith(QLatin1String("mod")) || tag.startsWith(QLatin1String("del"))) {
        // The payload's cmd_id must be in this very list; the same number under another press or
        // kind does not count.
        QDomElement old = findById(cmds, "cmd_id", intAttr(payload, "cmd_id"));
        if (old.isNull())
            return {};
        // The payload replaces the whole stored command, so an attribute that the request leaves
        // out is not carried over from the old one.
        if (tag.startsWith(QLatin1String("mod")))
            cmds.replaceChild(confirmed.cloneNode(true), old);
        else
            cmds.removeChild(old);
    } else {
        // An order: the listed commands under their new positions.
        QMap<int, QDomElement> ordered;
        // The map sorts by order_id, whatever the sequence in the request, and two entries with
        // the same order_id would leave only the later one. Commands 1, 2 and 3 with 3 moved to 1
        // and 1 moved to 2 become old 3 as 1 and old 1 as 2, and old 2 is dropped.
        for (QDomElement c = payload.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            QDomElement old = findById(cmds, "cmd_id", intAttr(c, "cmd_id"));
            if (old.isNull())
                return {};
            // The new number goes on a copy. Renumbering the stored command here would let a later
            // lookup by cmd_id find the wrong one, and a refusal halfway would leave the list
            // partly changed.
            QDomElement moved = old.cloneNode(true).toElement();
            moved.setAttribute(QStringLiteral("cmd_id"), intAttr(c, "order_id"));
            ordered.insert(intAttr(c, "order_id"), moved);
        }
        // The list is emptied only now, after each named command has been found.
        while (!cmds.firstChild().isNull())
            cmds.removeChild(cmds.firstChild());
        for (const QDomElement &moved : qAsConst(ordered))
            cmds.appendChild(moved);
    }
    QList<SimReply> replies{reply(QStringLiteral("panel"), tag, confirmed)};
    // Only device commands have targets, so Temp and Event changes send one reply. An order
    // refreshes the members too, because it can drop commands.
    if (kind.isEmpty()) {
        refreshMembers(function, commands);
        // Works on a copy because the tag is renamed to f for the update; the function in the
        // house keeps its members element.
        QDomElement members = function.firstChildElement(QStringLiteral("members")).cloneNode(true).toElement();
        members.setTagName(QStringLiteral("f"));
        members.setAttribute(QStringLiteral("funct_id"), intAttr(function, "funct_id"));
        replies.append(reply(QStringLiteral("panel"), QStringLiteral("updateMembers"), members));
    }
    return replies;
}

void installPanelRules(SimRuleTable &table, const std::shared_ptr<PanelState> &state)
{
    const QString request = QStringLiteral("request");
    const QString panel = QStringLiteral("panel");
    // This helper runs only during installation and may hold references. The inner handler
    // outlives this function, so it holds the state and the given handler by value.
    auto add = [&table, &request, &panel, state](const char *command, auto handler) {
        table.addHandler(request, panel, QString::fromLatin1(command),
                         [state, handler](const QDomElement &c) -> QList<SimReply> {
                             // Both documents are required for each panel request, even where a
                             // handler uses only one of them.
                             if (state->functions.isNull() || state->config.isNull())
                                 return {};
                             return handler(*state, c);
                         });
    };

    // The button handler calls back into the table, so it keeps a pointer to it, and the table
    // must stay at the same address while its handlers are in use.
    SimRuleTable *rules = &table;
    add("button", [rules](PanelState &s, const QDomElement &c) {
        QList<SimReply> replies;
        const QDomElement function = findById(s.functions, "funct_id", intAttr(c, "funct_id"));
        const QString list = listTag(QString(), intAttr(c, "button_mode"));
        if (function.isNull() || list.isEmpty())
            return replies;
        const QDomElement cmds = function.firstChildElement(QStringLiteral("commands")).firstChildElement(list);
        for (QDomElement cmd = cmds.firstChildElement(); !cmd.isNull(); cmd = cmd.nextSiblingElement()) {
            const QDomDocument run = deviceRequest(cmd);
            bool known = false;
            // The table answers as if the request had come from a client, and the replies are
            // joined in command order. A request without a handler adds nothing, so known is not
            // looked at.
            if (!run.isNull())
                replies += rules->answer(run, &known);
        }
        return replies;
    });
    add("addFunction", [](PanelState &s, const QDomElement &c) {
        const QDomElement given = c.firstChildElement();
        QDomElement f = s.functions.ownerDocument().createElement(QStringLiteral("f"));
        // The id is chosen before the element is appended, so the new function does not count
        // itself. Only name and description are taken from the request.
        f.setAttribute(QStringLiteral("funct_id"), simNextId(s.functions, QStringLiteral("funct_id")));
        f.setAttribute(QStringLiteral("name"), given.attribute(QStringLiteral("name")));
        f.setAttribute(QStringLiteral("description"), given.attribute(QStringLiteral("description")));
        // This mark is what later allows delFunction to remove the function.
        f.setAttribute(QStringLiteral("user_function"), 1);
        s.functions.appendChild(f);
        return QList<SimReply>{reply(QStringLiteral("panel"), QStringLiteral("functionAdded"), f)};
    });
    add("modFunction", [](PanelState &s, const QDomElement &c) {
        const QDomElement given = c.firstChildElement();
        QDomElement f = findById(s.functions, "funct_id", intAttr(given, "funct_id"));
        if (f.isNull())
            return QList<SimReply>();
        // Both attributes are set in any case; one that the request leaves out becomes empty.
        for (const char *attr : {"name", "description"})
            f.setAttribute(QLatin1String(attr), given.attribute(QLatin1String(attr)));
        // The unit slots show the function's name too.
        for (QDomElement unit = s.config.firstChildElement(QStringLiteral("f2vrm")).firstChildElement(); !unit.isNull();
             unit = unit.nextSiblingElement()) {
            for (QDomElement slot = unit.firstChildElement(); !slot.isNull(); slot = slot.nextSiblingElement()) {
                if (intAttr(slot, "funct_id") == intAttr(f, "funct_id"))
                    slot.setAttribute(QStringLiteral("name"), f.attribute(QStringLiteral("name")));
            }
        }
        // A shallow clone confirms the function's attributes without its commands and members.
        QDomElement confirmed = f.cloneNode(false).toElement();
        confirmed.removeAttribute(QStringLiteral("user_function"));
        return QList<SimReply>{reply(QStringLiteral("panel"), QStringLiteral("functionModified"), confirmed)};
    });
    add("delFunction", [](PanelState &s, const QDomElement &c) {
        const int funct_id = intAttr(c.firstChildElement(), "funct_id");
        QDomElement f = findById(s.functions, "funct_id", funct_id);
        // A missing user_function reads as 0, so only functions marked as the user's own can be
        // deleted.
        if (f.isNull() || intAttr(f, "user_function") == 0)
            return QList<SimReply>();
        s.functions.removeChild(f);
        QDomElement confirmed = f.ownerDocument().createElement(QStringLiteral("f"));
        confirmed.setAttribute(QStringLiteral("funct_id"), funct_id);
        return QList<SimReply>{reply(QStringLiteral("panel"), QStringLiteral("functionDeleted"), confirmed)};
    });
    add("restoreFunction", [](PanelState &s, const QDomElement &c) {
        const int funct_id = intAttr(c.firstChildElement(), "funct_id");
        QDomElement f = findById(s.functions, "funct_id", funct_id);
        if (f.isNull() || !s.original.contains(funct_id))
            return QList<SimReply>();
        // Only commands and members return to their first state; name and description keep their
        // present values.
        const QDomElement original = s.original.value(funct_id);
        for (const char *tag : {"commands", "members"}) {
            const QDomElement old = f.firstChildElement(QLatin1String(tag));
            // Importing makes a copy, so the stored original can serve again for the next restore.
            // If the original had no such element, the result is null: the present one is removed
            // and nothing takes its place.
            const QDomNode fresh = f.ownerDocument().importNode(original.firstChildElement(QLatin1String(tag)), true);
            if (!old.isNull())
                f.removeChild(old);
            if (!fresh.isNull())
                f.appendChild(fresh);
        }
        return QList<SimReply>{reply(QStringLiteral("panel"), QStringLiteral("functionRestored"), f)};
    });
    add("addToVrm", [](PanelState &s, const QDomElement &c) {
        const QDomElement given = c.firstChildElement();
        QDomElement unit = unitElement(s, intAttr(given, "vrm_id"));
        // The function is looked up in the catalogue, and the slot takes name and description from
        // there and not from the request.
        const QDomElement f = findById(s.functions, "funct_id", intAttr(given, "funct_id"));
        if (unit.isNull() || f.isNull())
            return QList<SimReply>();
        QDomElement slot = unit.ownerDocument().createElement(QStringLiteral("f"));
        slot.setAttribute(QStringLiteral("funct_id"), intAttr(f, "funct_id"));
        slot.setAttribute(QStringLiteral("button_eid"), 1);
        for (const char *attr : {"name", "description"})
            slot.setAttribute(QLatin1String(attr), f.attribute(QLatin1String(attr)));
        for (const char *flag : {"upShortActive", "upLongActive", "downShortActive", "downLongActive", "stopActive"})
            slot.setAttribute(QLatin1String(flag), 1);
        slot.setAttribute(QStringLiteral("temp_function"), 0);
        unit.appendChild(slot);
        // The slot was appended last, so it gets the highest order_id, and the earlier slots keep
        // their sequence.
        renumberSlots(unit);
        return QList<SimReply>{vrmUpdate(unit)};
    });
    add("delFromVrm", [](PanelState &s, const QDomElement &c) {
        const QDomElement given = c.firstChildElement();
        QDomElement unit = unitElement(s, intAttr(given, "vrm_id"));
        if (unit.isNull())
            return QList<SimReply>();
        QDomElement slot = findById(unit, "funct_id", intAttr(given, "funct_id"));
        if (slot.isNull())
            return QList<SimReply>();
        // Only this unit's slot goes; the function itself stays in the catalogue and in other
        // units.
        unit.removeChild(slot);
        renumberSlots(unit);
        return QList<SimReply>{vrmUpdate(unit)};
    });
    add("saveFunctionOrder", [](PanelState &s, const QDomElement &c) {
        const QDomElement given = c.firstChildElement();
        QDomElement unit = unitElement(s, intAttr(given, "vrm_id"));
        if (unit.isNull())
            return QList<SimReply>();
        QMap<int, QDomElement> ordered;
        for (QDomElement f = given.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
            const QDomElement slot = findById(unit, "funct_id", intAttr(f, "funct_id"));
            // A function without a slot in this unit is skipped, whereas an order of commands is
            // refused as a whole for an unknown id.
            if (!slot.isNull())
                ordered.insert(intAttr(f, "order_id"), slot);
        }
        // Appending a node that is already a child moves it to the end, so slots not named stay in
        // front. Slots 5, 7, 9 with 9 ordered first and 5 second become 7, 9, 5, numbered 1 to 3.
        for (const QDomElement &slot : qAsConst(ordered))
            unit.appendChild(slot);
        renumberSlots(unit);
        return QList<SimReply>{vrmUpdate(unit)};
    });
    // Pairs each command request with the kind that commandChange expects. The request's tag also
    // selects the operation by its first letters and names the confirmation. Temp has no order
    // request.
    const struct
    {
        const char *tag;
        const char *kind;
    } changes[] = {{"addCommand", ""},          {"modCommand", ""},          {"delCommand", ""},
                   {"saveCmdOrder", ""},        {"addTempCommand", "Temp"},   {"modTempCommand", "Temp"},
                   {"delTempCommand", "Temp"},  {"addEventCommand", "Event"}, {"modEventCommand", "Event"},
                   {"delEventCommand", "Event"}, {"saveEventCmdOrder", "Event"}};
    for (const auto &change : changes) {
        const QString tag = QString::fromLatin1(change.tag);
        const QString kind = QString::fromLatin1(change.kind);
        add(change.tag, [tag, kind](PanelState &s, const QDomElement &c) { return commandChange(s, tag, kind, c); });
    }
}

// The remotes: a channel of the house's pilotConfig.
QDomElement channelElement(const PanelState &s, int pilot_id, int channelno)
{
    const QDomElement pilot = findById(s.pilots, "pilot_id", pilot_id);
    // An unknown remote gives a null element here, and the search then returns null as well, so
    // callers check only the channel.
    return findById(pilot.firstChildElement(QStringLiteral("channels")), "channelno", channelno);
}

// The setters pass the request's command element itself as payload, so functionSet, for example,
// contains a copy of the whole setFunction element.
SimReply pilotReply(const QString &command, const QDomElement &payload)
{
    return reply(QStringLiteral("pilot"), command, payload);
}

void installPilotRules(SimRuleTable &table, const std::shared_ptr<PanelState> &state)
{
    const QString request = QStringLiteral("request");
    const QString pilot = QStringLiteral("pilot");
    auto add = [&table, &request, &pilot, state](const char *command, auto handler) {
        table.addHandler(request, pilot, QString::fromLatin1(command),
                         [state, handler](const QDomElement &c) -> QList<SimReply> {
                             // Pilot requests depend only on pilotConfig and work even if the
                             // house has no panel documents.
                             if (state->pilots.isNull())
                                 return {};
                             return handler(*state, c);
                         });
    };
    add("setFunction", [](PanelState &s, const QDomElement &c) {
        QDomElement channel = channelElement(s, intAttr(c, "pilot_id"), intAttr(c, "channelno"));
        if (channel.isNull())
            return QList<SimReply>();
        channel.setAttribute(QStringLiteral("funct_id"), intAttr(c, "funct_id"));
        // A bound function replaces the channel's own commands.
        const QDomElement commands = channel.firstChildElement(QStringLiteral("commands"));
        if (!commands.isNull())
            channel.removeChild(commands);
        return QList<SimReply>{pilotReply(QStringLiteral("functionSet"), c)};
    });
    add("setPilotName", [](PanelState &s, const QDomElement &c) {
        QDomElement remote = findById(s.pilots, "pilot_id", intAttr(c, "pilot_id"));
        if (remote.isNull())
            return QList<SimReply>();
        remote.setAttribute(QStringLiteral("name"), c.attribute(QStringLiteral("name")));
        return QList<SimReply>{pilotReply(QStringLiteral("pilotNameSet"), c)};
    });
    add("setChannelName", [](PanelState &s, const QDomElement &c) {
        QDomElement channel = channelElement(s, intAttr(c, "pilot_id"), intAttr(c, "channelno"));
        if (channel.isNull())
            return QList<SimReply>();
        channel.setAttribute(QStringLiteral("name"), c.attribute(QStringLiteral("name")));
        return QList<SimReply>{pilotReply(QStringLiteral("channelNameSet"), c)};
    });
    // Unlike the panel, this module confirms under a different name than the request, so both
    // names are listed. There is no order request.
    const struct
    {
        const char *request;
        const char *update;
    } changes[] = {{"addCommand", "cmdAdded"}, {"modCommand", "cmdModified"}, {"delCommand", "cmdDeleted"}};
    for (const auto &change : changes) {
        const QString tag = QString::fromLatin1(change.request);
        const QString update = QString::fromLatin1(change.update);
        add(change.request, [tag, update](PanelState &s, const QDomElement &c) {
            const QDomElement payload = c.firstChildElement();
            QDomElement channel = channelElement(s, intAttr(payload, "pilot_id"), intAttr(payload, "channelno"));
            const QString list = listTag(QString(), intAttr(payload, "button_mode"));
            // Channels take no commands for the stop press: mode 7 is valid for listTag but is
            // refused here.
            if (channel.isNull() || list.isEmpty() || list == QLatin1String("stopCmd"))
                return QList<SimReply>();
            QDomElement commands = child(channel, QStringLiteral("commands"));
            QDomElement cmds = child(commands, list);
            QDomElement confirmed = payload.cloneNode(true).toElement();
            if (tag == QLatin1String("addCommand")) {
                confirmed.setAttribute(QStringLiteral("cmd_id"), simNextId(cmds, QStringLiteral("cmd_id")));
                cmds.appendChild(confirmed.cloneNode(true));
            } else {
                // For a modification or deletion the id must exist in this channel's list for the
                // same press; otherwise no reply is sent.
                QDomElement old = findById(cmds, "cmd_id", intAttr(payload, "cmd_id"));
                if (old.isNull())
                    return QList<SimReply>();
                if (tag == QLatin1String("modCommand"))
                    cmds.replaceChild(confirmed.cloneNode(true), old);
                else
                    cmds.removeChild(old);
            }
            // Runs after the list has changed, so the members sent below already reflect the
            // added, replaced or removed command.
            refreshMembers(channel, commands);
            QDomElement members = channel.firstChildElement(QStringLiteral("members")).cloneNode(true).toElement();
            // The copy is renamed to c and given the remote and channel numbers, since the stored
            // members element does not say which channel it belongs to.
            members.setTagName(QStringLiteral("c"));
            members.setAttribute(QStringLiteral("pilot_id"), intAttr(payload, "pilot_id"));
            members.setAttribute(QStringLiteral("channelno"), intAttr(payload, "channelno"));
            return QList<SimReply>{pilotReply(update, confirmed), pilotReply(QStringLiteral("updateMembers"), members)};
        });
    }
}

// Takes its handles from the house at installation, so the house must be loaded before the
// installers run. Both rule sets get the same state, and their handlers keep it alive.
SimRuleTable::Registration panelRules([](SimRuleTable &table) {
    auto state = std::make_shared<PanelState>();
    state->config = moduleElement(table.house(), QStringLiteral("panel"), QStringLiteral("panelConfig"));
    state->functions = moduleElement(table.house(), QStringLiteral("panel"), QStringLiteral("panelFunctionConfig"));
    state->pilots = moduleElement(table.house(), QStringLiteral("pilot"), QStringLiteral("pilotConfig"));
    // These deep clones must be taken before a request can change the catalogue, or
    // restoreFunction would bring back edited commands.
    for (QDomElement f = state->functions.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        state->original.insert(intAttr(f, "funct_id"), f.cloneNode(true).toElement());
    installPanelRules(table, state);
    installPilotRules(table, state);
});

} // namespace
