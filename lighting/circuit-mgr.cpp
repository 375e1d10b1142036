/*
 * Holds the light circuits, their icons and their groups in three maps by id, filled from XML and
 * then kept current by partial updates. The configuration has to come before the updates, since an
 * update changes only circuits already stored. Plain, dimmer and RGB circuits share one record
 * type and one map; the dimmer and rgb flags tell them apart and decide which fields count. Lists
 * and panels read the same maps through the ActorSource methods, which answer by actor kind.
 */
#include "lighting/circuit-mgr.h"

#include "heating/room-mgr.h"
#include "lighting/record-lookup.h"

#include <QDebug>
#include <QDomElement>

namespace {

// Names come as literals: a name built per lookup costs an allocation per
// attribute of every record of a large transfer.
int intAttr(const QDomElement &e, const QString &name)
{
    // A missing attribute and one that is not a number both read as 0, so callers that must tell
    // absence from zero have to ask hasAttribute first.
    return e.attribute(name).toInt();
}

QString textAttr(const QDomElement &e, const QString &name)
{
    return e.attribute(name);
}

// The length of every stored RGB value list read from XML; updateRgb refuses any other length so
// that this stays true.
const int rgbChannels = 3;

// Reads the flags before the fields that depend on them: a circuit without a flag keeps the
// struct's defaults for that group of fields, whatever the element carries.
CircuitCircStruct readCircuit(const QDomElement &e)
{
    CircuitCircStruct c;
    c.lc_id = intAttr(e, QStringLiteral("lc_id"));
    c.lc_type = intAttr(e, QStringLiteral("lc_type"));
    c.room_id = intAttr(e, QStringLiteral("room_id"));
    c.status = intAttr(e, QStringLiteral("status"));
    c.prog_id = intAttr(e, QStringLiteral("prog_id"));
    c.dimmer = intAttr(e, QStringLiteral("dimmer")) != 0;
    c.name = textAttr(e, QStringLiteral("name"));
    if (c.dimmer) {
        c.dimmer_val = intAttr(e, QStringLiteral("dimmer_val"));
        c.dimmer_upt = intAttr(e, QStringLiteral("dimmer_upt"));
        c.dimmer_downt = intAttr(e, QStringLiteral("dimmer_downt"));
        c.dimmer_time = intAttr(e, QStringLiteral("dimmer_time"));
        c.onofftype = intAttr(e, QStringLiteral("onofftype"));
    }
    c.rgb = intAttr(e, QStringLiteral("rgb")) != 0;
    if (c.rgb) {
        c.rgb_val = {intAttr(e, QStringLiteral("rgb_val0")), intAttr(e, QStringLiteral("rgb_val1")), intAttr(e, QStringLiteral("rgb_val2"))};
        c.rgb_upt = intAttr(e, QStringLiteral("rgb_upt"));
        c.rgb_downt = intAttr(e, QStringLiteral("rgb_downt"));
        c.rgb_time = intAttr(e, QStringLiteral("rgb_time"));
        // Dimmer and RGB circuits share the one onofftype field, while their switching times are
        // kept apart in dimmer_time and rgb_time.
        c.onofftype = intAttr(e, QStringLiteral("onofftype"));
    }
    return c;
}

// An icon has its own id and names its circuit by lc_id, so several icons can belong to one
// circuit.
CircuitIconStruct readIcon(const QDomElement &e)
{
    CircuitIconStruct i;
    i.icon_id = intAttr(e, QStringLiteral("icon_id"));
    i.lc_id = intAttr(e, QStringLiteral("lc_id"));
    i.x = intAttr(e, QStringLiteral("x"));
    i.y = intAttr(e, QStringLiteral("y"));
    i.scale_x = intAttr(e, QStringLiteral("scale_x"));
    i.scale_y = intAttr(e, QStringLiteral("scale_y"));
    i.cd_id = intAttr(e, QStringLiteral("cd_id"));
    i.angle = intAttr(e, QStringLiteral("angle"));
    i.f_id = intAttr(e, QStringLiteral("f_id"));
    i.eid = intAttr(e, QStringLiteral("eid"));
    i.ta = textAttr(e, QStringLiteral("ta"));
    i.ta_orig = textAttr(e, QStringLiteral("ta_orig"));
    i.gradient = textAttr(e, QStringLiteral("gradient"));
    return i;
}

CircuitGroupStruct readGroup(const QDomElement &e)
{
    CircuitGroupStruct g;
    g.lcg_id = intAttr(e, QStringLiteral("lcg_id"));
    g.lcg_type = intAttr(e, QStringLiteral("lcg_type"));
    g.name = textAttr(e, QStringLiteral("name"));
    g.dimmer = intAttr(e, QStringLiteral("dimmer"));
    g.dimmer_upt = intAttr(e, QStringLiteral("dimmer_upt"));
    g.dimmer_downt = intAttr(e, QStringLiteral("dimmer_downt"));
    g.dimmer_time = intAttr(e, QStringLiteral("dimmer_time"));
    // Without a members element this is a null element, whose first child is null too, so the loop
    // does not run and the group stays empty.
    const QDomElement members = e.firstChildElement(QStringLiteral("members"));
    for (QDomElement m = members.firstChildElement(); !m.isNull(); m = m.nextSiblingElement())
        g.members.append(intAttr(m, QStringLiteral("lc_id")));
    return g;
}

// These three kinds are views of the same circuitMap, so an id means the same circuit under each
// of them.
bool isCircuitKind(PanelActorTypes type)
{
    return type == ActorCircuit || type == ActorDimmer || type == ActorRgb;
}

// The group kinds share circuitGroupMap in the same way; their ids are lcg_id values, not circuit
// ids.
bool isGroupKind(PanelActorTypes type)
{
    return type == ActorCircuitGroup || type == ActorDimmerGroup || type == ActorRgbGroup;
}

} // namespace

CircuitMgr::CircuitMgr(QObject *parent, RoomMgr *roomMgr)
    : QObject(parent)
    , roomMgr(roomMgr)
{
}

// Expects the node that holds both the circuits and the icons elements; if either is absent, its
// loop is skipped. Records are merged: a known id is overwritten whole, and ids not mentioned stay
// until clear().
void CircuitMgr::settingsCircuitsConfig(QDomNode node)
{
    const QDomElement circuits = node.firstChildElement(QStringLiteral("circuits"));
    for (QDomElement e = circuits.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const CircuitCircStruct c = readCircuit(e);
        circuitMap.insert(c.lc_id, c);
    }
    const QDomElement icons = node.firstChildElement(QStringLiteral("icons"));
    for (QDomElement e = icons.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const CircuitIconStruct i = readIcon(e);
        circuitIconMap.insert(i.icon_id, i);
    }
}

void CircuitMgr::settingsCircuitsGroupConfig(QDomNode node)
{
    // Here the groups are the direct children of node, with no wrapping element as for circuits
    // and icons.
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const CircuitGroupStruct g = readGroup(e);
        circuitGroupMap.insert(g.lcg_id, g);
    }
}

// Applies a status transfer to the stored circuits field by field, so names, rooms and ramp times
// from the configuration survive it.
void CircuitMgr::settingsCircuitsUpdate(QDomNode node)
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const auto it = circuitMap.find(intAttr(e, QStringLiteral("lc_id")));
        // An id that was never configured is skipped, as a status alone does not make a full
        // record.
        if (it == circuitMap.end())
            continue;
        it->status = intAttr(e, QStringLiteral("status"));
        it->prog_id = intAttr(e, QStringLiteral("prog_id"));
        // A switching time comes only with a device's save: an update
        // without one keeps the time stored.
        bool timeTold = false;
        if (it->dimmer) {
            // The value and onofftype are stored without a check for the attribute, so an update
            // has to carry both; a missing one is stored as 0.
            it->dimmer_val = intAttr(e, QStringLiteral("dimmer_val"));
            it->onofftype = intAttr(e, QStringLiteral("onofftype"));
            timeTold = e.hasAttribute(QStringLiteral("dimmer_time"));
            if (timeTold)
                it->dimmer_time = intAttr(e, QStringLiteral("dimmer_time"));
        }
        if (it->rgb) {
            it->rgb_val = {intAttr(e, QStringLiteral("rgb_val0")), intAttr(e, QStringLiteral("rgb_val1")), intAttr(e, QStringLiteral("rgb_val2"))};
            it->onofftype = intAttr(e, QStringLiteral("onofftype"));
            timeTold = e.hasAttribute(QStringLiteral("rgb_time"));
            if (timeTold)
                it->rgb_time = intAttr(e, QStringLiteral("rgb_time"));
        }
        // Sent once the record is complete, so a listener that reads the circuit back gets the new
        // values. Plain circuits send nothing, and a circuit with both flags is announced as a
        // dimmer. With timeTold false the listener knows that the stored time is an older one.
        if (it->dimmer || it->rgb)
            emit switchingUpdated(it->dimmer ? ActorDimmer : ActorRgb, it->lc_id, timeTold);
    }
}

void CircuitMgr::updateCircuitStatus(int lc_id, int status, int prog_id)
{
    CircuitCircStruct *c = findRecord(circuitMap, lc_id, "CircuitMgr::updateCircuitStatus there is no lc_id:");
    if (!c)
        return;
    // Changes the record without a signal, as updateDimmer and updateRgb do; a caller that shows
    // the circuit has to refresh its view itself.
    c->status = status;
    c->prog_id = prog_id;
}

void CircuitMgr::updateDimmer(int lc_id, int dimmer_val)
{
    if (CircuitCircStruct *c = findRecord(circuitMap, lc_id, "CircuitMgr::updateDimmer there is no lc_id:"))
        c->dimmer_val = dimmer_val;
}

void CircuitMgr::updateRgb(int lc_id, QList<int> rgb_val)
{
    CircuitCircStruct *c = findRecord(circuitMap, lc_id, "CircuitMgr::updateRgb there is no lc_id:");
    if (!c)
        return;
    // A list of two or four values is logged and dropped, and the old colour stays, so readers can
    // rely on three channels.
    if (rgb_val.size() != rgbChannels) {
        qWarning() << "CircuitMgr::updateRgb ignored values of wrong length lc_id:" << lc_id << rgb_val;
        return;
    }
    c->rgb_val = rgb_val;
}

void CircuitMgr::updateName(int lc_id, QString name)
{
    CircuitCircStruct *c = findRecord(circuitMap, lc_id, "CircuitMgr::updateName there is no lc_id:");
    if (!c)
        return;
    c->name = name;
    // Sent for each rename of a known circuit, even when the new name equals the old one.
    emit circuitNameUpdated(lc_id, name);
}

QString CircuitMgr::getNameById(int lc_id) const
{
    const CircuitCircStruct *c = findRecord(circuitMap, lc_id, "CircuitMgr::getNameById there is no lc_id:");
    // An unknown circuit gets a translated placeholder to show, whereas getGNameById gives an
    // empty string for an unknown group.
    return c ? c->name : tr("Nieznany obwód");
}

QString CircuitMgr::getGNameById(int lcg_id) const
{
    const CircuitGroupStruct *g =
        findRecord(circuitGroupMap, lcg_id, "CircuitMgr::getGNameById there is no circuit lcg_id:");
    return g ? g->name : QString();
}

QString CircuitMgr::getRoomName(int lc_id) const
{
    const CircuitCircStruct *c = findRecord(circuitMap, lc_id, "CircuitMgr::getRoomName there is no lc_id:");
    if (!c)
        return tr("Nieznany obwód");
    // A known circuit without a roomMgr gives an empty name; the placeholder above is only for an
    // unknown circuit.
    return roomMgr ? roomMgr->getRoomName(c->room_id) : QString();
}

int CircuitMgr::getDimmerVal(int lc_id) const
{
    const CircuitCircStruct *c = findRecord(circuitMap, lc_id, "CircuitMgr::getDimmerVal there is no lc_id:");
    // The 0 for an unknown id looks the same as a stored 0; callers that must tell them apart can
    // use getCircuitCircStruct and test for null.
    return c ? c->dimmer_val : 0;
}

int CircuitMgr::getDimmerUpt(int lc_id) const
{
    const CircuitCircStruct *c = findRecord(circuitMap, lc_id, "CircuitMgr::getDimmerUpt there is no lc_id:");
    return c ? c->dimmer_upt : 0;
}

int CircuitMgr::getLcIdByIconId(int icon_id) const
{
    const CircuitIconStruct *icon =
        findRecord(circuitIconMap, icon_id, "CircuitMgr::getLcIdByIconId there is no icon_id:");
    // Returns 0 for an unknown icon; the circuit itself is not checked, so the id found may have
    // no record in circuitMap.
    return icon ? icon->lc_id : 0;
}

const CircuitCircStruct *CircuitMgr::getCircuitCircStruct(int lc_id) const
{
    // The pointer leads to the stored record and may be null. Use it at once and do not keep it,
    // since clear() destroys the record.
    return findRecord(circuitMap, lc_id, "CircuitMgr::getCircuitCircStruct there is no lc_id:");
}

PanelActorTypes CircuitMgr::getActorType(int lc_id) const
{
    const CircuitCircStruct *c = findRecord(circuitMap, lc_id, "CircuitMgr::getActorType lc_id:");
    if (!c)
        return ActorNone;
    // The dimmer flag is tested first, so a circuit with both flags counts as a dimmer, in line
    // with the signal of settingsCircuitsUpdate.
    return c->dimmer ? ActorDimmer : c->rgb ? ActorRgb : ActorCircuit;
}

VendorTypes CircuitMgr::getVendorType(int lc_id) const
{
    const CircuitCircStruct *c = findRecord(circuitMap, lc_id, "CircuitMgr::getVendorType lc_id:");
    // The number from the XML is cast without a range check, so a switch over the result needs a
    // default branch.
    return c ? VendorTypes(c->lc_type) : VendorNone;
}

// Both pointers must be valid, as they are written without a null test. An unknown circuit gives
// type 0 and time 1.
void CircuitMgr::getOnOffType(int lc_id, int *onofftype, int *dimmer_time) const
{
    const CircuitCircStruct *c = findRecord(circuitMap, lc_id, "CircuitMgr::getOnOffType there is no lc_id:");
    if (!c) {
        *onofftype = 0;
        *dimmer_time = 1;
        return;
    }
    *onofftype = c->onofftype;
    // A plain circuit has no switching time and leaves *dimmer_time as the caller set it. With
    // both flags set, the RGB time is written last and wins.
    if (c->dimmer)
        *dimmer_time = c->dimmer_time;
    if (c->rgb)
        *dimmer_time = c->rgb_time;
}

void CircuitMgr::setOnOffType(int lc_id, int onofftype, int dimmer_time)
{
    const auto it = circuitMap.find(lc_id);
    // Unknown and plain circuits are passed over without a message, since only dimmers and RGB
    // circuits have these settings.
    if (it == circuitMap.end() || !(it->dimmer || it->rgb))
        return;
    it->onofftype = onofftype;
    if (it->dimmer)
        it->dimmer_time = dimmer_time;
    if (it->rgb)
        it->rgb_time = dimmer_time;
}

// Empties all three maps together, because icons and group members refer to circuits by lc_id and
// would otherwise point at circuits that are gone.
void CircuitMgr::clear()
{
    circuitMap.clear();
    circuitIconMap.clear();
    circuitGroupMap.clear();
}

std::optional<QString> CircuitMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    // The lookup goes straight to the map instead of findRecord, so a miss is answered with
    // nullopt and no message is passed along.
    if (isCircuitKind(type)) {
        const auto it = circuitMap.constFind(id);
        if (it == circuitMap.constEnd())
            return std::nullopt;
        if (what == Text::Name)
            return it->name;
        if (what == Text::RoomName)
            return roomMgr ? roomMgr->getRoomName(it->room_id) : QString();
        return std::nullopt;
    }
    // Groups carry no room, so a query for their room name ends in nullopt like an unknown id.
    if (isGroupKind(type) && what == Text::Name) {
        const auto it = circuitGroupMap.constFind(id);
        if (it != circuitGroupMap.constEnd())
            return it->name;
    }
    return std::nullopt;
}

int CircuitMgr::actorRoomId(PanelActorTypes type, int id) const
{
    // Group kinds give 0; an unknown circuit gives the room_id of a default record.
    return isCircuitKind(type) ? circuitMap.value(id).room_id : 0;
}

// Circuits answer as one kind: every circuit with its dimmer and RGB flags, so
// that each list decides how to show it; a dimmer or RGB query gets only those.
QList<ActorRecord> CircuitMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (isCircuitKind(type)) {
        for (const CircuitCircStruct &c : circuitMap) {
            if ((type == ActorDimmer && !c.dimmer) || (type == ActorRgb && !c.rgb))
                continue;
            ActorRecord r;
            r.id = c.lc_id;
            r.name = c.name;
            r.vendor = c.lc_type;
            r.room_id = c.room_id;
            r.dimmer = c.dimmer;
            r.rgb = c.rgb;
            r.on_off_type = c.onofftype;
            // The record has one time for both kinds: with dimmer_time 2 and rgb_time 5, a circuit
            // with both flags reports 5, the same choice as in getOnOffType.
            if (c.dimmer)
                r.on_off_time = c.dimmer_time;
            if (c.rgb)
                r.on_off_time = c.rgb_time;
            records.append(r);
        }
    } else if (isGroupKind(type)) {
        for (const CircuitGroupStruct &g : circuitGroupMap) {
            // Only the dimmer group query filters here; a group whose dimmer is 0 still appears
            // under the other group kinds.
            if (type == ActorDimmerGroup && g.dimmer == 0)
                continue;
            ActorRecord r;
            r.id = g.lcg_id;
            r.name = g.name;
            r.dimmer = g.dimmer != 0;
            records.append(r);
        }
    }
    return records;
}

QMap<int, QList<int>> CircuitMgr::actorMembers(PanelActorTypes type, int id) const
{
    QMap<int, QList<int>> members;
    // Members are filed under ActorCircuit for every group kind, because a group stores bare lc_id
    // values. An unknown group gives an empty map, while a known group without members gives one
    // entry with an empty list.
    if (isGroupKind(type) && circuitGroupMap.contains(id))
        members.insert(ActorCircuit, circuitGroupMap.value(id).members);
    return members;
}

QList<IconDataStruct> CircuitMgr::actorIcons(PanelActorTypes type) const
{
    QList<IconDataStruct> icons;
    if (!isCircuitKind(type))
        return icons;
    // Icons are not filtered by the circuit's flags: a query for dimmers or RGB circuits gets the
    // same full list as one for plain circuits, and owner_id lets the caller pick out its own.
    for (const CircuitIconStruct &i : circuitIconMap) {
        IconDataStruct d;
        d.owner_id = i.lc_id;
        d.icon_id = i.icon_id;
        d.x = i.x;
        d.y = i.y;
        d.angle = i.angle;
        d.eid = i.eid;
        d.cd_id = i.cd_id;
        d.f_id = i.f_id;
        d.scale_x = i.scale_x;
        d.scale_y = i.scale_y;
        d.ta = i.ta;
        d.gradient = i.gradient;
        icons.append(d);
    }
    return icons;
}
