/*
 * Keeps the controller's panel functions, wall-panel units and plan icons in three maps keyed by
 * id, and answers lookups on them. A full transfer empties and refills the maps through
 * xmlFunctionConfig and xmlIconConfig; later updates take the first child element as their
 * payload, find the record and change it in place. The find steps hand out pointers into the maps,
 * so such a pointer must not be kept across a later change of its map. Units hold their own copies
 * of a function's name and description, which is why a rename has to reach both the catalogue and
 * the units' slots.
 */
#include "panels/control-panel-mgr.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "panels/ctrl-panel-item.h"
#include "panels/press-lists.h"

#include <QDebug>

namespace {

// A missing attribute or one that is not a number reads as 0, so the "<= 0" id checks also catch
// elements that carry no id.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

// A missing attribute and an empty one both give an empty string; callers cannot tell them apart.
QString textAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name));
}

// Without a child element the result is a null element whose attributes read as 0 and empty text.
// Stored functions and units have ids above 0, so the handlers then end in their "there is no" or
// "skipped" branch.
QDomElement payloadOf(const QDomElement &er)
{
    return er.firstChildElement();
}

// The key is the record's own cmd_id, so storing an id a second time replaces the earlier command.
// A null map, meaning a press without such a list, drops the command quietly; a caller that wants
// a warning has to give it itself.
template <class Map, class Record>
void store(Map *map, const Record &cmd)
{
    if (map)
        map->insert(cmd.cmd_id, cmd);
}
} // namespace

// Goes through the const overload so that the choice of list by button_mode is written once.
// Casting the const away again is valid because this overload runs on a non-const object.
ControlPanelCmdMap *ControlPanelFunctionData::cmdMap(int button_mode)
{
    return const_cast<ControlPanelCmdMap *>(static_cast<const ControlPanelFunctionData *>(this)->cmdMap(button_mode));
}

// Mode 7 is the stop press and is answered here; the other modes are left to pressList. Callers
// have to test for null before using the result.
const ControlPanelCmdMap *ControlPanelFunctionData::cmdMap(int button_mode) const
{
    return button_mode == 7 ? &stopCmd : pressList(*this, button_mode);
}

// Temperature commands exist for the two short presses only, 1 for up and 2 for down; another mode
// gives nullptr.
ControlPanelTempCmdMap *ControlPanelFunctionData::tempCmdMap(int button_mode)
{
    return button_mode == 1 ? &upShortTempCmd : button_mode == 2 ? &downShortTempCmd : nullptr;
}

ControlPanelEventCmdMap *ControlPanelFunctionData::eventCmdMap(int button_mode)
{
    return const_cast<ControlPanelEventCmdMap *>(
        static_cast<const ControlPanelFunctionData *>(this)->eventCmdMap(button_mode));
}

// As with temperature commands, modes 1 and 2 are the ones with an event list. The non-const
// overload relies on this one for the choice.
const ControlPanelEventCmdMap *ControlPanelFunctionData::eventCmdMap(int button_mode) const
{
    return button_mode == 1 ? &upShortEventCmd : button_mode == 2 ? &downShortEventCmd : nullptr;
}

ControlPanelMgr::ControlPanelMgr(QObject *parent)
    : QObject(parent)
{
}

// ------------------------------------------------------------ configuration

void ControlPanelMgr::xmlIconConfig(QDomNode node)
{
    // Emptied before reading, so that a repeated transfer leaves no icon or unit the controller no
    // longer sends. The function catalogue is not touched here; it has its own transfer.
    iconMap.clear();
    vrmMap.clear();
    // A node that is not an element turns into a null element: both loops then do nothing, the
    // maps stay empty and the ready signal still goes out.
    const QDomElement config = node.toElement();
    for (QDomElement e = config.firstChildElement(QStringLiteral("icons")).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        ControlPanelIconData icon;
        icon.vrm_id = intAttr(e, "vrm_id");
        icon.icon_id = intAttr(e, "icon_id");
        icon.x = intAttr(e, "x");
        icon.y = intAttr(e, "y");
        icon.scale_x = intAttr(e, "scale_x");
        icon.scale_y = intAttr(e, "scale_y");
        icon.f_id = intAttr(e, "f_id");
        icon.eid = intAttr(e, "eid");
        icon.angle = intAttr(e, "angle");
        // Checked before the picture is prepared, so a record without a usable id leaves nothing
        // behind.
        if (icon.icon_id <= 0) {
            qWarning() << "ControlPanelMgr::xmlIconConfig skipped icon_id:" << icon.icon_id;
            continue;
        }
        // The key is built from the picture id and the scales, and the file name is that key plus
        // ".png", so icons with the same picture and scales share one entry.
        const QString key = Helper::iconKey(IconPanel, icon.eid, 0, icon.scale_x, icon.scale_y);
        Helper::pixToDict(key + QStringLiteral(".png"), key);
        iconMap.insert(icon.icon_id, icon);
    }
    for (QDomElement e = config.firstChildElement(QStringLiteral("f2vrm")).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        ControlPanelVrmData vrm;
        vrm.vrm_id = intAttr(e, "vrm_id");
        vrm.name = textAttr(e, "name");
        if (vrm.vrm_id <= 0) {
            qWarning() << "ControlPanelMgr::xmlIconConfig skipped vrm_id:" << vrm.vrm_id;
            continue;
        }
        // The slots are read before the insert because the map stores a copy; slots added to the
        // local vrm afterwards would not reach it.
        loadVrmFunction(e, &vrm);
        vrmMap.insert(vrm.vrm_id, vrm);
    }
    // Sent once, after both maps are filled, so that a listener reading them sees the whole
    // transfer. Skipped records do not hold it back.
    emit settingsControlPanelReady();
}

// Adds slots to the unit without emptying it first; a caller that refreshes a known unit must
// clear its slots before. User_function, members and the command lists keep their defaults in a
// slot, as those belong to the catalogue record of the same funct_id.
void ControlPanelMgr::loadVrmFunction(const QDomElement &e, ControlPanelVrmData *vrm)
{
    for (QDomElement s = e.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        ControlPanelFunctionData slot;
        slot.funct_id = intAttr(s, "funct_id");
        slot.order_id = intAttr(s, "order_id");
        slot.button_eid = intAttr(s, "button_eid");
        slot.description = textAttr(s, "description");
        slot.name = textAttr(s, "name");
        slot.upShortActive = intAttr(s, "upShortActive");
        slot.upLongActive = intAttr(s, "upLongActive");
        slot.downShortActive = intAttr(s, "downShortActive");
        slot.downLongActive = intAttr(s, "downLongActive");
        slot.stopActive = intAttr(s, "stopActive");
        slot.temp_function = intAttr(s, "temp_function");
        qDebug() << "ControlPanelMgr::loadVrmFunction vrm_id:" << vrm->vrm_id << " funct_id:" << slot.funct_id
                 << " temp_function:" << slot.temp_function;
        // Keyed by position, not by function: one function may take several slots, while a second
        // slot with the same order_id replaces the first. Iterating the map later gives the panel
        // order whatever the order in the XML.
        vrm->functions.insert(slot.order_id, slot);
    }
}

void ControlPanelMgr::xmlFunctionConfig(QDomNode node)
{
    // Starts from an empty catalogue, as a transfer carries the whole of it. No signal is sent
    // from here; settingsControlPanelReady comes from xmlIconConfig.
    functionMap.clear();
    for (QDomElement e = node.toElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        ControlPanelFunctionData funct;
        funct.funct_id = intAttr(e, "funct_id");
        funct.description = textAttr(e, "description");
        funct.name = textAttr(e, "name");
        funct.user_function = intAttr(e, "user_function");
        if (funct.funct_id <= 0) {
            qWarning() << "ControlPanelMgr::xmlFunctionConfig skipped funct_id:" << funct.funct_id;
            continue;
        }
        // Commands and members go into the local record, which is copied into the map at the end.
        // A missing "commands" or "members" element is null and leaves those lists empty.
        loadCommands(&funct, e.firstChildElement(QStringLiteral("commands")));
        appendMembers(&funct, e.firstChildElement(QStringLiteral("members")).firstChildElement());
        functionMap.insert(funct.funct_id, funct);
    }
}

void ControlPanelMgr::clear()
{
    functionMap.clear();
    iconMap.clear();
    vrmMap.clear();
}

// Adds to the lists the function already has, so callers pass a freshly made record.
void ControlPanelMgr::loadCommands(ControlPanelFunctionData *funct, const QDomElement &commands)
{
    // Pairs each XML list name with the button_mode the updates use for the same press. A child of
    // "upLongCmd", for example, is stored through cmdMap(3), and a later cmdModified with
    // button_mode 3 finds it there. The numbers must stay in step with the accessors above, or
    // store would get a null or a wrong list.
    static const struct
    {
        const char *tag;
        int mode;
    } device[] = {{"upShortCmd", 1}, {"downShortCmd", 2}, {"upLongCmd", 3}, {"downLongCmd", 5}, {"stopCmd", 7}},
      temp[] = {{"upShortTempCmd", 1}, {"downShortTempCmd", 2}},
      event[] = {{"upShortEventCmd", 1}, {"downShortEventCmd", 2}};
    for (const auto &list : device) {
        for (QDomElement c = commands.firstChildElement(QLatin1String(list.tag)).firstChildElement(); !c.isNull();
             c = c.nextSiblingElement()) {
            ControlPanelCmdData cmd;
            cmd.cmd_id = intAttr(c, "cmd_id");
            readCommand(&cmd, c);
            store(funct->cmdMap(list.mode), cmd);
        }
    }
    for (const auto &list : temp) {
        for (QDomElement c = commands.firstChildElement(QLatin1String(list.tag)).firstChildElement(); !c.isNull();
             c = c.nextSiblingElement()) {
            ControlPanelTempCmdData cmd;
            cmd.cmd_id = intAttr(c, "cmd_id");
            readTempCommand(&cmd, c);
            store(funct->tempCmdMap(list.mode), cmd);
        }
    }
    for (const auto &list : event) {
        for (QDomElement c = commands.firstChildElement(QLatin1String(list.tag)).firstChildElement(); !c.isNull();
             c = c.nextSiblingElement()) {
            ControlPanelEventCmdData cmd;
            cmd.cmd_id = intAttr(c, "cmd_id");
            readEventCommand(&cmd, c);
            store(funct->eventCmdMap(list.mode), cmd);
        }
    }
}

// Fills everything except cmd_id, which is also the map key. An added command gets its id from the
// caller first; a modified one keeps the id it is stored under.
void ControlPanelMgr::readCommand(ControlPanelCmdData *cmd, const QDomElement &e)
{
    cmd->actor_type = intAttr(e, "actor_type");
    cmd->actor_id = intAttr(e, "actor_id");
    cmd->actor_vendor = intAttr(e, "actor_vendor");
    cmd->cmd_type = intAttr(e, "cmd_type");
    // Assigning through the base reference replaces just the unpacked values and leaves cmd_id and
    // the actor fields set above as they are.
    static_cast<CmdDataValues &>(*cmd) = CmdDataValues::unpack(textAttr(e, "cmd_data"));
}

void ControlPanelMgr::readTempCommand(ControlPanelTempCmdData *cmd, const QDomElement &e)
{
    cmd->sp_id = intAttr(e, "sp_id");
    // Needed because tempCmdModified passes a command that already has rooms; without it the new
    // rooms would be appended to the old ones.
    cmd->rooms.clear();
    for (QDomElement r = e.firstChildElement(QStringLiteral("rooms")).firstChildElement(); !r.isNull();
         r = r.nextSiblingElement())
        cmd->rooms.append(intAttr(r, "room_id"));
}

// Leaves cmd_id alone, as readCommand does, so it serves both a new command and one already in the
// map.
void ControlPanelMgr::readEventCommand(ControlPanelEventCmdData *cmd, const QDomElement &e)
{
    cmd->actor_id = intAttr(e, "actor_id");
    cmd->actor_type = intAttr(e, "actor_type");
    cmd->cmd_type = intAttr(e, "cmd_type");
    static_cast<CmdDataValues &>(*cmd) = CmdDataValues::unpack(textAttr(e, "cmd_data"));
}

// Expects the first member itself, not the element around it, and walks on through its siblings. A
// null node adds nothing.
void ControlPanelMgr::appendMembers(ControlPanelFunctionData *funct, QDomNode member)
{
    for (QDomElement m = member.toElement(); !m.isNull(); m = m.nextSiblingElement()) {
        const int actor_type = intAttr(m, "actor_type");
        const int actor_id = intAttr(m, "actor_id");
        // The index operator creates an empty list for a type met for the first time. Members
        // (1,5), (2,9), (1,7), (1,5) as type and id give 1 -> [5, 7] and 2 -> [9].
        QList<int> &ids = funct->members[actor_type];
        if (!ids.contains(actor_id))
            ids.append(actor_id);
    }
}

// ------------------------------------------------------------------ updates

void ControlPanelMgr::cmdAdded(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelFunctionData *funct = nullptr;
    if (!getFunctionPointer(intAttr(p, "funct_id"), &funct)) {
        qWarning() << "ControlPanelMgr::cmdAdded there is no function funct_id:" << intAttr(p, "funct_id");
        return;
    }
    ControlPanelCmdData cmd;
    cmd.cmd_id = intAttr(p, "cmd_id");
    readCommand(&cmd, p);
    // The function's members are not derived from its commands: adding or deleting a command
    // leaves them alone, and updateMembers replaces them.
    store(funct->cmdMap(intAttr(p, "button_mode")), cmd);
}

void ControlPanelMgr::cmdModified(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelCmdData *cmd = nullptr;
    if (!getCommandPointer(intAttr(p, "funct_id"), intAttr(p, "cmd_id"), intAttr(p, "button_mode"), &cmd)) {
        qWarning() << "ControlPanelMgr::cmdModified there is no command cmd_id:" << intAttr(p, "cmd_id")
                   << " in funct_id:" << intAttr(p, "funct_id") << " button_mode:" << intAttr(p, "button_mode");
        return;
    }
    // Writes straight into the stored command, whose place in the list stays the same because its
    // key is not touched.
    readCommand(cmd, p);
}

void ControlPanelMgr::cmdDeleted(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelFunctionData *funct = nullptr;
    if (!getFunctionPointer(intAttr(p, "funct_id"), &funct)) {
        qWarning() << "ControlPanelMgr::cmdDeleted there is no function funct_id:" << intAttr(p, "funct_id");
        return;
    }
    ControlPanelCmdMap *map = funct->cmdMap(intAttr(p, "button_mode"));
    // remove returns how many entries went, so 0 means the id was not in the list. A press without
    // a list is passed over with no warning.
    if (map && !map->remove(intAttr(p, "cmd_id")))
        qWarning() << "ControlPanelMgr::cmdDeleted2 there is no command cmd_id:" << intAttr(p, "cmd_id");
}

// Moves the commands of one press to new positions, where a command's position is its cmd_id. With
// A, B, C under 1, 2, 3 and a payload of 1 -> 3, 2 -> 1, 3 -> 2, the list becomes 1: B, 2: C, 3:
// A. The payload has to name every command of the list with distinct positions, since the new list
// holds just what was named. The lookup is a parameter so that device and event commands share the
// steps.
template <class Map>
bool ControlPanelMgr::reorder(Map *map, const QDomElement &payload, int funct_id, int button_mode,
                              const char *handler,
                              bool (ControlPanelMgr::*lookup)(int, int, int, typename Map::mapped_type **))
{
    // Every listed command is looked up under the keys from before the
    // re-order; one that is missing leaves the list as it was. A command
    // listed twice lands under the position given last.
    QMap<int, int> positions;
    for (QDomElement c = payload.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        typename Map::mapped_type *cmd = nullptr;
        const int cmd_id = intAttr(c, "cmd_id");
        if (!(this->*lookup)(funct_id, cmd_id, button_mode, &cmd)) {
            qWarning().noquote() << QStringLiteral("ControlPanelMgr::%1 there is no command cmd_id:").arg(QLatin1String(handler))
                                 << cmd_id << " in funct_id:" << funct_id << " button_mode:" << button_mode;
            return false;
        }
        positions.insert(cmd_id, intAttr(c, "order_id"));
    }
    // Matters for a payload that lists no command: with at least one listed, the lookup has
    // already failed for a press without a list.
    if (!map)
        return false;
    // Built beside the old list, not in place: swapping 1 and 2 in place would overwrite one
    // command before it was moved.
    Map reordered;
    for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
        typename Map::mapped_type moved = map->value(it.key());
        // The id inside the record changes together with its key; the two have to agree, as store
        // takes the key from the record.
        moved.cmd_id = it.value();
        reordered.insert(moved.cmd_id, moved);
    }
    *map = reordered;
    return true;
}

void ControlPanelMgr::cmdOrderChanged(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    const int button_mode = intAttr(p, "button_mode");
    const int funct_id = intAttr(p, "funct_id");
    ControlPanelFunctionData *funct = nullptr;
    if (!getFunctionPointer(funct_id, &funct)) {
        qWarning() << "ControlPanelMgr::cmdOrderChanged there is no function funct_id:" << funct_id;
        return;
    }
    // The result is not needed here: a lookup that failed has already been logged, and the list is
    // then unchanged.
    reorder(funct->cmdMap(button_mode), p, funct_id, button_mode, "cmdOrderChanged",
            &ControlPanelMgr::getCommandPointer);
}

void ControlPanelMgr::eventCmdOrderChanged(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    const int button_mode = intAttr(p, "button_mode");
    const int funct_id = intAttr(p, "funct_id");
    ControlPanelFunctionData *funct = nullptr;
    if (!getFunctionPointer(funct_id, &funct)) {
        qWarning() << "ControlPanelMgr::eventCmdOrderChanged there is no function funct_id:" << funct_id;
        return;
    }
    // The same procedure on the event list; passing the event lookup also fixes which record type
    // is moved.
    reorder(funct->eventCmdMap(button_mode), p, funct_id, button_mode, "eventCmdOrderChanged",
            &ControlPanelMgr::getEventCommandPointer);
}

void ControlPanelMgr::updateMembers(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelFunctionData *funct = nullptr;
    if (!getFunctionPointer(intAttr(p, "funct_id"), &funct)) {
        qWarning() << "ControlPanelMgr::updateMembers there is no function funct_id:" << intAttr(p, "funct_id");
        return;
    }
    // The payload is the full new list, so the old members go first. Here they are direct children
    // of the payload, whereas a transfer or a restore wraps them in a "members" element.
    funct->members.clear();
    appendMembers(funct, p.firstChildElement());
}

void ControlPanelMgr::functionModified(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelFunctionData *funct = nullptr;
    if (!getFunctionPointer(intAttr(p, "funct_id"), &funct)) {
        qWarning() << "ControlPanelMgr::functionModified there is no function funct_id:" << intAttr(p, "funct_id");
        return;
    }
    funct->name = textAttr(p, "name");
    funct->description = textAttr(p, "description");
    // Has to follow the two assignments, since the slots are given the texts now in the record.
    renameSlots(*funct);
}

// The units' slots carry the function's texts too: a unit chosen later lists
// it as it is named now.
void ControlPanelMgr::renameSlots(const ControlPanelFunctionData &funct)
{
    // Both loops go by reference, so the stored slots are written and not copies. There is no
    // early exit, because the function may be in several units and several times in one.
    for (ControlPanelVrmData &vrm : vrmMap) {
        for (ControlPanelFunctionData &slot : vrm.functions) {
            if (slot.funct_id == funct.funct_id) {
                slot.name = funct.name;
                slot.description = funct.description;
            }
        }
    }
}

// The new function starts without commands and members; those come by their own updates. An id
// already in the catalogue would be replaced by this bare record.
void ControlPanelMgr::functionAdded(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelFunctionData funct;
    funct.funct_id = intAttr(p, "funct_id");
    funct.name = textAttr(p, "name");
    funct.description = textAttr(p, "description");
    // Only a user's "Dodaj funkcję" adds a function: it is theirs to delete.
    funct.user_function = 1;
    if (funct.funct_id <= 0) {
        qWarning() << "ControlPanelMgr::functionAdded skipped funct_id:" << funct.funct_id;
        return;
    }
    functionMap.insert(funct.funct_id, funct);
}

void ControlPanelMgr::functionDeleted(QDomElement er)
{
    // Removes the catalogue entry alone. The units' slots live in vrmMap and are replaced by
    // vrmUpdated.
    const int funct_id = intAttr(payloadOf(er), "funct_id");
    if (!functionMap.remove(funct_id))
        qWarning() << "ControlPanelMgr::functionDeleted there is no function funct_id:" << funct_id;
}

void ControlPanelMgr::functionRestored(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelFunctionData *funct = nullptr;
    if (!getFunctionPointer(intAttr(p, "funct_id"), &funct)) {
        qWarning() << "ControlPanelMgr::functionRestored there is no function funct_id:" << intAttr(p, "funct_id");
        return;
    }
    // Built afresh so that lists absent from the payload end up empty instead of keeping the
    // user's commands. The id, both texts and the user_function mark are carried over from the
    // stored record, because the payload is read for commands and members only.
    ControlPanelFunctionData restored;
    restored.funct_id = funct->funct_id;
    restored.name = funct->name;
    restored.description = funct->description;
    restored.user_function = funct->user_function;
    loadCommands(&restored, p.firstChildElement(QStringLiteral("commands")));
    appendMembers(&restored, p.firstChildElement(QStringLiteral("members")).firstChildElement());
    *funct = restored;
    renameSlots(restored);
}

void ControlPanelMgr::vrmUpdated(QDomElement er)
{
    qDebug() << "ControlPanelMgr::vrmUpdated";
    const QDomElement p = payloadOf(er);
    ControlPanelVrmData *vrm = nullptr;
    if (!getVrmPointer(intAttr(p, "vrm_id"), &vrm)) {
        qWarning() << "ControlPanelMgr::vrmUpdated there is no such vrm_id:" << intAttr(p, "vrm_id");
        return;
    }
    // loadVrmFunction only adds, so without this a unit cut from slots 1, 2, 3 to 1, 2 would still
    // show its old slot 3. The unit's name is kept as it was.
    vrm->functions.clear();
    loadVrmFunction(p, vrm);
}

void ControlPanelMgr::tempCmdAdded(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelFunctionData *funct = nullptr;
    if (!getFunctionPointer(intAttr(p, "funct_id"), &funct)) {
        qWarning() << "ControlPanelMgr::tempCmdAdded there is no function funct_id:" << intAttr(p, "funct_id");
        return;
    }
    ControlPanelTempCmdData cmd;
    cmd.cmd_id = intAttr(p, "cmd_id");
    readTempCommand(&cmd, p);
    ControlPanelTempCmdMap *map = funct->tempCmdMap(intAttr(p, "button_mode"));
    // Only warns and does not return: store accepts the null map and drops the command.
    if (!map)
        qWarning() << "ControlPanelMgr::appendCommand unsupported button_mode:" << intAttr(p, "button_mode");
    store(map, cmd);
}

void ControlPanelMgr::tempCmdModified(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelTempCmdData *cmd = nullptr;
    if (!getTempCommandPointer(intAttr(p, "funct_id"), intAttr(p, "cmd_id"), intAttr(p, "button_mode"), &cmd)) {
        qWarning() << "ControlPanelMgr::tempCmdModified there is no command cmd_id:" << intAttr(p, "cmd_id")
                   << " in funct_id:" << intAttr(p, "funct_id") << " button_mode:" << intAttr(p, "button_mode");
        return;
    }
    // Replaces the program and the whole room list; the rooms in the payload are not merged with
    // the earlier ones.
    readTempCommand(cmd, p);
}

void ControlPanelMgr::tempCmdDeleted(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelFunctionData *funct = nullptr;
    if (!getFunctionPointer(intAttr(p, "funct_id"), &funct)) {
        qWarning() << "ControlPanelMgr::tempCmdDeleted there is no function funct_id:" << intAttr(p, "funct_id");
        return;
    }
    ControlPanelTempCmdMap *map = funct->tempCmdMap(intAttr(p, "button_mode"));
    // An unknown id is logged, while a mode other than 1 or 2 has no list and ends here without a
    // message.
    if (map && !map->remove(intAttr(p, "cmd_id")))
        qWarning() << "ControlPanelMgr::tempCmdDeleted2 there is no command cmd_id:" << intAttr(p, "cmd_id");
}

void ControlPanelMgr::eventCmdAdded(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelFunctionData *funct = nullptr;
    if (!getFunctionPointer(intAttr(p, "funct_id"), &funct)) {
        qWarning() << "ControlPanelMgr::eventCmdAdded there is no function funct_id:" << intAttr(p, "funct_id");
        return;
    }
    ControlPanelEventCmdData cmd;
    cmd.cmd_id = intAttr(p, "cmd_id");
    readEventCommand(&cmd, p);
    ControlPanelEventCmdMap *map = funct->eventCmdMap(intAttr(p, "button_mode"));
    // As for temperature commands, the null map is reported here and then ignored by store.
    if (!map)
        qWarning() << "ControlPanelMgr::appendCommand unsupported button_mode:" << intAttr(p, "button_mode");
    store(map, cmd);
}

void ControlPanelMgr::eventCmdModified(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelEventCmdData *cmd = nullptr;
    if (!getEventCommandPointer(intAttr(p, "funct_id"), intAttr(p, "cmd_id"), intAttr(p, "button_mode"), &cmd)) {
        qWarning() << "ControlPanelMgr::eventCmdModified there is no command cmd_id:" << intAttr(p, "cmd_id")
                   << " in funct_id:" << intAttr(p, "funct_id") << " button_mode:" << intAttr(p, "button_mode");
        return;
    }
    // The command keeps its cmd_id and press; moving it to another position is the task of
    // eventCmdOrderChanged.
    readEventCommand(cmd, p);
}

void ControlPanelMgr::eventCmdDeleted(QDomElement er)
{
    const QDomElement p = payloadOf(er);
    ControlPanelFunctionData *funct = nullptr;
    if (!getFunctionPointer(intAttr(p, "funct_id"), &funct)) {
        qWarning() << "ControlPanelMgr::eventCmdDeleted there is no function funct_id:" << intAttr(p, "funct_id");
        return;
    }
    ControlPanelEventCmdMap *map = funct->eventCmdMap(intAttr(p, "button_mode"));
    if (map && !map->remove(intAttr(p, "cmd_id")))
        qWarning() << "ControlPanelMgr::eventCmdDeleted2 there is no command cmd_id:" << intAttr(p, "cmd_id");
}

// ------------------------------------------------------------------ lookups

bool ControlPanelMgr::getFunctionPointer(int funct_id, ControlPanelFunctionData **funct)
{
    // On success the caller gets the address of the stored record, so its changes take effect
    // without another insert. On failure the out pointer is left as it was, and the miss is logged
    // here, before the caller's own message.
    const auto it = functionMap.find(funct_id);
    if (it == functionMap.end()) {
        qWarning() << "ControlPanelMgr::getFunctionPointer there is no function funct_id:" << funct_id;
        return false;
    }
    *funct = &it.value();
    return true;
}

bool ControlPanelMgr::getVrmPointer(int vrm_id, ControlPanelVrmData **vrm)
{
    // Works as getFunctionPointer does, on the units: the address is that of the stored record and
    // must not outlive a refill of vrmMap.
    const auto it = vrmMap.find(vrm_id);
    if (it == vrmMap.end()) {
        qWarning() << "ControlPanelMgr::getVrmPointer there is no vrm_id:" << vrm_id;
        return false;
    }
    *vrm = &it.value();
    return true;
}

namespace {
// The three steps of a command lookup: function, the press's list, the command.
template <class Map>
bool findCommand(ControlPanelMgr *mgr, int funct_id, int cmd_id, int button_mode, const char *name,
                 Map *(ControlPanelFunctionData::*list)(int), typename Map::mapped_type **cmd)
{
    ControlPanelFunctionData *funct = nullptr;
    if (!mgr->getFunctionPointer(funct_id, &funct)) {
        qWarning().noquote() << QStringLiteral("ControlPanelMgr::%1 can't get function pointer funct_id:").arg(QLatin1String(name))
                             << funct_id;
        return false;
    }
    // The list is chosen by a pointer to the accessor, which lets one template serve device,
    // temperature and event commands. Null is tested before the search, as a mode may have no list
    // of this kind.
    Map *map = (funct->*list)(button_mode);
    if (!map) {
        qWarning().noquote() << QStringLiteral("ControlPanelMgr::%1 unknown button_mode:").arg(QLatin1String(name))
                             << button_mode;
        return false;
    }
    // The out pointer is written only when all three steps succeed; after false the caller must
    // not use it.
    const auto it = map->find(cmd_id);
    if (it == map->end()) {
        qWarning().noquote() << QStringLiteral("ControlPanelMgr::%1 there is no cmd_id:").arg(QLatin1String(name))
                             << cmd_id;
        return false;
    }
    *cmd = &it.value();
    return true;
}
} // namespace

bool ControlPanelMgr::getCommandPointer(int funct_id, int cmd_id, int button_mode, ControlPanelCmdData **cmd)
{
    // The map type is spelled out because cmdMap has a const and a non-const overload; with Map
    // fixed, the parameter type selects the non-const one.
    return findCommand<ControlPanelCmdMap>(this, funct_id, cmd_id, button_mode, "getCommandPointer",
                                           &ControlPanelFunctionData::cmdMap, cmd);
}

bool ControlPanelMgr::getTempCommandPointer(int funct_id, int cmd_id, int button_mode, ControlPanelTempCmdData **cmd)
{
    return findCommand<ControlPanelTempCmdMap>(this, funct_id, cmd_id, button_mode, "getTempCommandPointer",
                                               &ControlPanelFunctionData::tempCmdMap, cmd);
}

bool ControlPanelMgr::getEventCommandPointer(int funct_id, int cmd_id, int button_mode, ControlPanelEventCmdData **cmd)
{
    return findCommand<ControlPanelEventCmdMap>(this, funct_id, cmd_id, button_mode, "getEventCommandPointer",
                                                &ControlPanelFunctionData::eventCmdMap, cmd);
}

QString ControlPanelMgr::getNameById(int funct_id) const
{
    // constFind searches without creating an entry for an unknown id. The empty string returned
    // for such an id looks the same as a function with no name, so the log is what tells them
    // apart.
    const auto it = functionMap.constFind(funct_id);
    if (it == functionMap.cend()) {
        qWarning() << "ControlPanelMgr::getNameById there is no function funct_id:" << funct_id;
        return QString();
    }
    return it->name;
}

QString ControlPanelMgr::getDescById(int funct_id) const
{
    const auto it = functionMap.constFind(funct_id);
    if (it == functionMap.cend()) {
        qWarning() << "ControlPanelMgr::getDescById there is no function funct_id:" << funct_id;
        return QString();
    }
    return it->description;
}

int ControlPanelMgr::isUserFunction(int funct_id) const
{
    // An unknown function gives 0, the same answer as for one that is not marked as the user's.
    const auto it = functionMap.constFind(funct_id);
    if (it == functionMap.cend()) {
        qWarning() << "ControlPanelMgr::isUserFunction there is no function funct_id:" << funct_id;
        return 0;
    }
    return it->user_function;
}

bool ControlPanelMgr::isTempProgUsed(int sp_id, int *funct_id) const
{
    // The map runs by ascending funct_id, so with several users of the program the lowest id is
    // reported. The two lists named are all the temperature lists a function has. The out value is
    // written only when the result is true.
    for (const ControlPanelFunctionData &f : functionMap) {
        for (const ControlPanelTempCmdMap *map : {&f.upShortTempCmd, &f.downShortTempCmd}) {
            for (const ControlPanelTempCmdData &cmd : *map) {
                if (cmd.sp_id == sp_id) {
                    *funct_id = f.funct_id;
                    return true;
                }
            }
        }
    }
    return false;
}

bool ControlPanelMgr::isTaskUsed(PanelActorTypes actor_type, int task_id, int *funct_id) const
{
    for (const ControlPanelFunctionData &f : functionMap) {
        for (const ControlPanelEventCmdMap *map : {&f.upShortEventCmd, &f.downShortEventCmd}) {
            for (const ControlPanelEventCmdData &cmd : *map) {
                // Type and id are compared together, since an id alone does not tell which kind of
                // task it belongs to. Only event commands are searched, not the device commands.
                if (cmd.actor_type == actor_type && cmd.actor_id == task_id) {
                    *funct_id = f.funct_id;
                    return true;
                }
            }
        }
    }
    return false;
}

// No value means that the task is free; a value, even an empty name, means that a function runs
// it. Callers should test for presence, not for text.
std::optional<QString> ControlPanelMgr::functionUsing(PanelActorTypes actor_type, int task_id) const
{
    int funct_id = 0;
    if (!isTaskUsed(actor_type, task_id, &funct_id))
        return std::nullopt;
    return getNameById(funct_id);
}

QStringList ControlPanelMgr::getVrmListByFunction(int funct_id) const
{
    QStringList names;
    // Adds a name for each matching slot, so a unit that holds the function twice is listed twice.
    // The units come by ascending vrm_id.
    for (const ControlPanelVrmData &vrm : vrmMap) {
        for (const ControlPanelFunctionData &slot : vrm.functions) {
            if (slot.funct_id == funct_id)
                names.append(vrm.name);
        }
    }
    return names;
}

bool ControlPanelMgr::hasVrmFunction(int vrm_id, int funct_id) const
{
    // False covers both a unit without the function and a unit that is not known.
    return getVrmFunctions(vrm_id).contains(funct_id);
}

QString ControlPanelMgr::getVrmName(int vrm_id) const
{
    const auto it = vrmMap.constFind(vrm_id);
    if (it == vrmMap.cend()) {
        qWarning() << "ControlPanelMgr::getVrmName there is no vrm_id:" << vrm_id;
        return QString();
    }
    return it->name;
}

QList<int> ControlPanelMgr::getVrmFunctions(int vrm_id) const
{
    QList<int> ids;
    // value returns a copy, and the loop's reference to its member keeps that whole copy alive
    // until the loop ends. An unknown unit gives a default record and so an empty list, with no
    // warning. The ids follow order_id, repeats included: function 7 at position 3 and function 4
    // at position 1 give [4, 7].
    for (const ControlPanelFunctionData &slot : vrmMap.value(vrm_id).functions)
        ids.append(slot.funct_id);
    return ids;
}

// ------------------------------------------------------------ actor source

std::optional<QString> ControlPanelMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    // Names are the one text offered here; no value tells the caller that there is none, which
    // differs from an empty name.
    if (what != Text::Name)
        return std::nullopt;
    if (type == ActorPanelFunction && functionMap.contains(id))
        return functionMap.value(id).name;
    // For a panel icon the id is the unit's vrm_id and not an icon_id, matching the owner_id that
    // actorIcons hands out.
    if (type == ActorPanelIcon && vrmMap.contains(id))
        return vrmMap.value(id).name;
    return std::nullopt;
}

QList<ActorRecord> ControlPanelMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    // Panel icons get an empty list: they are known here by name and icon, not as records to list.
    if (type != ActorPanelFunction)
        return records;
    for (const ControlPanelFunctionData &f : functionMap) {
        ActorRecord r;
        r.id = f.funct_id;
        r.name = f.name;
        records.append(r);
    }
    return records;
}

QMap<int, QList<int>> ControlPanelMgr::actorMembers(PanelActorTypes type, int id) const
{
    if (type != ActorPanelFunction)
        return {};
    // An id that is not in the catalogue gives a default record and so an empty map, without a
    // warning.
    return functionMap.value(id).members;
}

QList<IconDataStruct> ControlPanelMgr::actorIcons(PanelActorTypes type) const
{
    QList<IconDataStruct> icons;
    if (type != ActorPanelIcon)
        return icons;
    for (const ControlPanelIconData &i : iconMap) {
        IconDataStruct icon;
        // The owner is the unit, so several icons may carry the same owner_id while icon_id stays
        // distinct, being the key of iconMap.
        icon.owner_id = i.vrm_id;
        icon.icon_id = i.icon_id;
        icon.x = i.x;
        icon.y = i.y;
        icon.angle = i.angle;
        icon.eid = i.eid;
        icon.f_id = i.f_id;
        icon.scale_x = i.scale_x;
        icon.scale_y = i.scale_y;
        icons.append(icon);
    }
    return icons;
}

QGraphicsItem *ControlPanelMgr::createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                               std::function<void(int)> *) const
{
    if (type != ActorPanelIcon)
        return nullptr;
    // The item is built new on each call and no pointer to it is kept here; it is the caller's to
    // place and to delete.
    auto *item = new CtrlPanelItem(icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
    item->setControlEnabled(false);
    return item;
}
