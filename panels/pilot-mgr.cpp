/*
 * Holds the remotes, their channels and key-press command lists in pilotMap and keeps them in step
 * with incoming XML. A whole transfer enters through settingsPilotConfig, which rebuilds the map
 * and then announces it; single changes enter through updatePilotInfo, which hands them to a
 * handler by tag. A handler looks up its target in the map, changes it there and only then emits
 * its signal, so a directly connected slot reads the new state. A change for a remote or channel
 * the map does not hold is dropped without a signal, so a transfer has to come before the changes
 * that build on it.
 */
#include "panels/pilot-mgr.h"

#include "panels/press-lists.h"

#include <QDebug>

namespace {
// A missing or non-numeric attribute reads as 0, the same as an explicit "0"; callers that must
// tell a bad id from a good one test the result.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

// Pairs each list's XML tag with its button_mode; there is no press 4. Loops over this table
// dereference cmdMap(mode) untested, so every mode entered here must have a list of its own.
const struct
{
    const char *tag;
    int mode;
} modeLists[] = {{"upShortCmd", 1}, {"downShortCmd", 2}, {"upLongCmd", 3}, {"downLongCmd", 5}};
} // namespace

PilotCmdMap *PilotChannelDataStruct::cmdMap(int button_mode)
{
    // The cast to const picks the other overload; without it this one would call itself forever.
    // Casting const away again is sound because this object is not const here.
    return const_cast<PilotCmdMap *>(static_cast<const PilotChannelDataStruct *>(this)->cmdMap(button_mode));
}

const PilotCmdMap *PilotChannelDataStruct::cmdMap(int button_mode) const
{
    return pressList(*this, button_mode);
}

PilotMgr::PilotMgr(QObject *parent)
    : QObject(parent)
{
}

void PilotMgr::settingsPilotConfig(QDomNode node)
{
    const QDomElement e = node.toElement();
    const QString tag = e.tagName();
    if (tag == QLatin1String("pilotConfig")) {
        xmlPilotConfig(e);
    } else if (tag == QLatin1String("pilotUpdate")) {
        // No data is read here: the map stays as it is and only the signal goes out.
        emit settingsPilotUpdated();
    } else {
        qWarning() << "PilotMgr::settingsPilotConfig unknown tagName:" << tag;
    }
}

// Replaces everything held, so a remote absent from the transfer is gone afterwards, and pointers
// taken into the map earlier are dead. Each remote is built in a local and inserted once complete;
// an empty transfer leaves an empty map and is still announced.
void PilotMgr::xmlPilotConfig(const QDomElement &config)
{
    qDebug() << "PilotMgr::xmlPilotConfig tagName:" << config.tagName();
    pilotMap.clear();
    for (QDomElement p = config.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
        PilotDataStruct pilot;
        pilot.pilot_id = intAttr(p, "pilot_id");
        pilot.name = p.attribute(QStringLiteral("name"));
        pilot.max_channels = intAttr(p, "max_channels");
        // Catches a missing or unreadable id too, since that reads as 0. Changes without a usable
        // pilot_id therefore find no remote later.
        if (pilot.pilot_id <= 0) {
            qWarning() << "PilotMgr::xmlPilotConfig skipped pilot_id:" << pilot.pilot_id;
            continue;
        }
        // Asking a null element for its child gives null again, so a remote without a "channels"
        // element just gets no channels.
        for (QDomElement c = p.firstChildElement(QStringLiteral("channels")).firstChildElement(); !c.isNull();
             c = c.nextSiblingElement()) {
            PilotChannelDataStruct channel;
            channel.pilot_id = pilot.pilot_id;
            channel.channelno = intAttr(c, "channelno");
            channel.funct_id = intAttr(c, "funct_id");
            channel.name = c.attribute(QStringLiteral("name"));
            const QDomElement commands = c.firstChildElement(QStringLiteral("commands"));
            for (const auto &list : modeLists) {
                for (QDomElement x = commands.firstChildElement(QLatin1String(list.tag)).firstChildElement();
                     !x.isNull(); x = x.nextSiblingElement()) {
                    PilotCmdDataStruct cmd;
                    cmd.cmd_id = intAttr(x, "cmd_id");
                    readCommand(&cmd, x);
                    // Keyed by cmd_id: a repeated id overwrites the earlier command, and the list
                    // runs in id order, not in document order.
                    channel.cmdMap(list.mode)->insert(cmd.cmd_id, cmd);
                }
            }
            appendMembers(&channel, c.firstChildElement(QStringLiteral("members")).firstChildElement());
            pilot.channels.insert(channel.channelno, channel);
        }
        pilotMap.insert(pilot.pilot_id, pilot);
    }
    emit settingsPilotReady();
}

// Leaves cmd_id alone: new commands get it from the caller, and cmdModified relies on the stored
// entry still matching its map key. All other fields are overwritten, so an attribute left out
// becomes 0 and does not keep its old value.
void PilotMgr::readCommand(PilotCmdDataStruct *cmd, const QDomElement &e)
{
    cmd->actor_type = intAttr(e, "actor_type");
    cmd->actor_vendor = intAttr(e, "actor_vendor");
    cmd->actor_id = intAttr(e, "actor_id");
    cmd->cmd_type = intAttr(e, "cmd_type");
    // Assigns only the base part, so the target and kind set just above survive.
    static_cast<CmdDataValues &>(*cmd) =
        CmdDataValues::unpack(e.attribute(QStringLiteral("cmd_data")), CmdDataValues::Parts::ExactlySeven);
}

// Adds to what the channel already has, starting at the given element and walking its siblings.
// Ids 4, 7, 4 of one actor_type are kept as 4, 7.
void PilotMgr::appendMembers(PilotChannelDataStruct *channel, QDomElement member)
{
    for (; !member.isNull(); member = member.nextSiblingElement()) {
        QList<int> &ids = channel->members[intAttr(member, "actor_type")];
        const int actor_id = intAttr(member, "actor_id");
        if (!ids.contains(actor_id))
            ids.append(actor_id);
    }
}

void PilotMgr::clear()
{
    pilotMap.clear();
}

// The message is nested: the node's first child names the change, and that element's first child
// carries the attributes.
void PilotMgr::updatePilotInfo(QDomNode node)
{
    const QDomElement e = node.firstChildElement();
    const QString tag = e.tagName();
    const QDomElement p = e.firstChildElement();
    if (tag == QLatin1String("functionSet"))
        functionSet(p);
    else if (tag == QLatin1String("pilotNameSet"))
        pilotNameSet(p);
    else if (tag == QLatin1String("channelNameSet"))
        channelNameSet(p);
    else if (tag == QLatin1String("cmdAdded"))
        cmdAdded(p);
    else if (tag == QLatin1String("cmdModified"))
        cmdModified(p);
    else if (tag == QLatin1String("cmdDeleted"))
        cmdDeleted(p);
    else if (tag == QLatin1String("updateMembers"))
        updateMembers(p);
    else
        qWarning() << "PilotMgr::updatePilotInfo unknown node tag:" << tag;
}

void PilotMgr::functionSet(const QDomElement &e)
{
    const int funct_id = intAttr(e, "funct_id");
    const int pilot_id = intAttr(e, "pilot_id");
    const int channelno = intAttr(e, "channelno");
    PilotChannelDataStruct *channel = nullptr;
    if (!getChannelPointer(pilot_id, channelno, &channel))
        return;
    // A channel has either a bound function or its own commands, so all four lists are emptied,
    // also when funct_id is 0 and the binding is removed. The members stay until updateMembers
    // replaces them.
    channel->funct_id = funct_id;
    for (const auto &list : modeLists)
        channel->cmdMap(list.mode)->clear();
    emit functionChanged(pilot_id, channelno, funct_id);
}

void PilotMgr::pilotNameSet(const QDomElement &e)
{
    const int pilot_id = intAttr(e, "pilot_id");
    qDebug() << "PilotMgr::pilotNameSet pilot_id:" << pilot_id;
    const auto it = pilotMap.find(pilot_id);
    if (it == pilotMap.end())
        return;
    it->name = e.attribute(QStringLiteral("name"));
    emit pilotNameChanged(pilot_id, it->name);
}

void PilotMgr::channelNameSet(const QDomElement &e)
{
    const int pilot_id = intAttr(e, "pilot_id");
    const int channelno = intAttr(e, "channelno");
    PilotChannelDataStruct *channel = nullptr;
    if (!getChannelPointer(pilot_id, channelno, &channel))
        return;
    channel->name = e.attribute(QStringLiteral("name"));
    emit channelNameChanged(pilot_id, channelno, channel->name);
}

void PilotMgr::cmdAdded(const QDomElement &e)
{
    PilotCmdDataStruct cmd;
    cmd.cmd_id = intAttr(e, "cmd_id");
    const int pilot_id = intAttr(e, "pilot_id");
    const int channelno = intAttr(e, "channelno");
    const int button_mode = intAttr(e, "button_mode");
    readCommand(&cmd, e);
    PilotChannelDataStruct *channel = nullptr;
    if (!getChannelPointer(pilot_id, channelno, &channel))
        return;
    if (PilotCmdMap *map = channel->cmdMap(button_mode))
        map->insert(cmd.cmd_id, cmd);
    else
        qWarning() << "PilotMgr::appendCommand unknown button_mode:" << button_mode;
    // The fourth argument is the kind of change, not a key press: 1 added, 2 deleted, 3 modified.
    emit commandsChanged(pilot_id, channelno, cmd.cmd_id, 1, button_mode);
}

void PilotMgr::cmdModified(const QDomElement &e)
{
    const int cmd_id = intAttr(e, "cmd_id");
    const int pilot_id = intAttr(e, "pilot_id");
    const int channelno = intAttr(e, "channelno");
    const int button_mode = intAttr(e, "button_mode");
    PilotCmdDataStruct *cmd = nullptr;
    // Only an existing command is changed, in place; an unknown one is not added.
    if (!getCmdPointer(pilot_id, channelno, cmd_id, button_mode, &cmd)) {
        qWarning() << "PilotMgr::cmdModified there is no command cmd_id:" << cmd_id << " in pilot_id:" << pilot_id
                   << " channelno:" << channelno << " button_mode:" << button_mode;
        return;
    }
    readCommand(cmd, e);
    emit commandsChanged(pilot_id, channelno, cmd_id, 3, button_mode);
}

void PilotMgr::cmdDeleted(const QDomElement &e)
{
    const int cmd_id = intAttr(e, "cmd_id");
    const int pilot_id = intAttr(e, "pilot_id");
    const int channelno = intAttr(e, "channelno");
    const int button_mode = intAttr(e, "button_mode");
    PilotChannelDataStruct *channel = nullptr;
    if (!getChannelPointer(pilot_id, channelno, &channel))
        return;
    if (PilotCmdMap *map = channel->cmdMap(button_mode)) {
        if (!map->remove(cmd_id))
            qWarning() << "PilotMgr::cmdDeleted2 there is no command cmd_id:" << cmd_id;
    } else {
        qWarning() << "PilotMgr::cmdDeleted unknown button_mode:" << button_mode;
    }
    emit commandsChanged(pilot_id, channelno, cmd_id, 2, button_mode);
}

void PilotMgr::updateMembers(const QDomElement &e)
{
    PilotChannelDataStruct *channel = nullptr;
    if (!getChannelPointer(intAttr(e, "pilot_id"), intAttr(e, "channelno"), &channel))
        return;
    // appendMembers only adds, so the old members must go first. No signal follows this change.
    channel->members.clear();
    appendMembers(channel, e.firstChildElement());
}

// On success the pointer leads into pilotMap itself, so writes change the model; use it at once
// and don't keep it past a clear or a new transfer. On failure the caller's pointer is left
// untouched.
bool PilotMgr::getChannelPointer(int pilot_id, int channelno, PilotChannelDataStruct **channelData)
{
    const auto pilot = pilotMap.find(pilot_id);
    if (pilot == pilotMap.end()) {
        qWarning() << "PilotMgr::getChannelPointer there is no pilot_id:" << pilot_id;
        return false;
    }
    const auto channel = pilot->channels.find(channelno);
    if (channel == pilot->channels.end()) {
        qWarning() << "PilotMgr::getChannelPointer there is no channelno:" << channelno;
        return false;
    }
    *channelData = &channel.value();
    return true;
}

// Narrows down from channel to press to command, and sets the pointer only when all three exist.
// It has the same short life as the one from getChannelPointer, and ends with the command's
// removal as well.
bool PilotMgr::getCmdPointer(int pilot_id, int channelno, int cmd_id, int button_mode, PilotCmdDataStruct **cmd)
{
    PilotChannelDataStruct *channel = nullptr;
    if (!getChannelPointer(pilot_id, channelno, &channel)) {
        qWarning() << "PilotMgr::getCmdPointer no channelno";
        return false;
    }
    PilotCmdMap *map = channel->cmdMap(button_mode);
    if (!map) {
        qWarning() << "PilotMgr::getCmdPointer unknown button_mode:" << button_mode;
        return false;
    }
    const auto it = map->find(cmd_id);
    if (it == map->end()) {
        qWarning() << "PilotMgr::checkCmdMap there is no cmd_id:" << cmd_id;
        return false;
    }
    *cmd = &it.value();
    return true;
}

QString PilotMgr::getPilotNameById(int pilot_id) const
{
    // constFind neither detaches the map nor adds an entry for an unknown id.
    const auto it = pilotMap.constFind(pilot_id);
    return it == pilotMap.cend() ? tr("Nieznany pilot") : it->name;
}

// An empty optional means there is no answer here: another actor type, another kind of text or an
// unknown id. Unlike getPilotNameById it gives no substitute text, and a remote whose name is
// empty still returns that empty name.
std::optional<QString> PilotMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    if (type != ActorPilot || what != Text::Name || !pilotMap.contains(id))
        return std::nullopt;
    return pilotMap.value(id).name;
}
