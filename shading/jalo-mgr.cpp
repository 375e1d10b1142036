/*
 * Reads blinds, their icons and blind groups from XML into maps by id, and answers name, percent
 * and actor queries from them. Settings documents are dispatched by the tag of the node itself,
 * live documents by the tag of its first child. Updates change only blinds already stored, so the
 * configuration has to come before them. Records are written before the matching signal goes out,
 * so a directly connected slot reads the new values.
 */
#include "shading/jalo-mgr.h"

#include "heating/device-icons.h"
#include "shading/jalo-item.h"

#include <QDebug>

using DeviceIcons::intAttr;

JaloMgr::JaloMgr(QObject *parent)
    : QObject(parent)
{
}

void JaloMgr::settingsJaloConfig(QDomNode node)
{
    const QString tag = node.toElement().tagName();
    if (tag == QLatin1String("jaloConfig"))
        xmlJaloConfig(node);
    else if (tag == QLatin1String("jaloGroupConfig"))
        xmlJaloGroupConfig(node);
    else if (tag == QLatin1String("jaloUpdate"))
        xmlJaloUpdate(node);
    else
        qWarning() << "JaloMgr::settingsJaloConfig unknown tagName:" << tag;
}

void JaloMgr::updateJaloInfo(QDomNode node)
{
    // Only the first child element is looked at. Without one, the null element has an empty tag
    // name and ends in the warning below.
    const QDomElement e = node.firstChildElement();
    if (e.tagName() == QLatin1String("updateJaloStatus"))
        updateJaloStatus(e);
    else if (e.tagName() == QLatin1String("updateJaloName"))
        updateJaloName(e);
    else
        qWarning() << "JaloMgr::updateJaloInfo unknown node tag:" << e.tagName();
}

void JaloMgr::xmlJaloConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    qDebug() << "JaloMgr::xmlJaloConfig tagName:" << config.tagName();
    for (const QDomElement &e : DeviceIcons::listOf(config, "jalos")) {
        JaloDataStruct j;
        j.j_id = intAttr(e, "j_id");
        // Ids of 0 and below are dropped, so 0 stays the mark of an unset record.
        if (j.j_id <= 0) {
            qDebug() << "JaloMgr::xmlJaloConfig DISCARDED j_id:" << e.attribute(QStringLiteral("j_id"));
            continue;
        }
        j.status = intAttr(e, "status");
        j.work = intAttr(e, "work");
        j.name = e.attribute(QStringLiteral("name"));
        j.time = intAttr(e, "time");
        j.open_percent = intAttr(e, "open_percent");
        // A repeated id replaces the whole record, while blinds absent from a later configuration
        // stay until clear().
        jaloMap.insert(j.j_id, j);
    }
    // The icons are read before the signal, so its receivers find blinds and icons together.
    DeviceIcons::readIcons(config, "j_id", "JaloMgr::xmlJaloConfig", iconMap);
    emit settingsJaloReady();
}

// Stores the groups without emitting a signal; callers see them the next time they ask.
void JaloMgr::xmlJaloGroupConfig(QDomNode node)
{
    qDebug() << "JaloMgr::xmlJaloGroupConfig tagName:" << node.toElement().tagName();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        JaloGroupStruct g;
        g.jg_id = intAttr(e, "jg_id");
        if (g.jg_id <= 0) {
            qDebug() << "JaloMgr::xmlJaloGroupConfig DISCARDED jg_id:" << e.attribute(QStringLiteral("jg_id"));
            continue;
        }
        g.name = e.attribute(QStringLiteral("name"));
        g.time = intAttr(e, "time");
        // Member ids are taken as given and not checked against jaloMap, so groups may be read
        // before the blinds they name.
        for (const QDomElement &m : DeviceIcons::listOf(e, "members"))
            g.members.append(intAttr(m, "j_id"));
        jaloGroupMap.insert(g.jg_id, g);
    }
}

void JaloMgr::xmlJaloUpdate(QDomNode node)
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const auto it = jaloMap.find(intAttr(e, "j_id"));
        // An unknown blind in a bulk update is skipped silently, whereas the single update in
        // updateJaloStatus logs a warning.
        if (it == jaloMap.end())
            continue;
        // Name, time and id are left as configured; only the three changing values are taken over.
        it->status = intAttr(e, "status");
        it->work = intAttr(e, "work");
        it->open_percent = intAttr(e, "open_percent");
    }
    // One signal stands for the whole batch, so receivers have to read the new values from the
    // map.
    emit settingsJaloUpdated();
}

void JaloMgr::updateJaloStatus(QDomElement e)
{
    const int j_id = intAttr(e, "j_id");
    const auto it = jaloMap.find(j_id);
    if (it == jaloMap.end()) {
        qWarning() << "JaloMgr::updateJaloStatus there is no j_id:" << j_id;
        return;
    }
    it->status = intAttr(e, "status");
    it->work = intAttr(e, "work");
    it->open_percent = intAttr(e, "open_percent");
    // The signal carries no open_percent, but the value is already stored, so a receiver can fetch
    // it with getJaloPercent.
    emit jaloUpdated(j_id, it->status, it->work);
}

void JaloMgr::updateJaloName(QDomElement e)
{
    const int j_id = intAttr(e, "j_id");
    const auto it = jaloMap.find(j_id);
    if (it == jaloMap.end()) {
        qWarning() << "JaloMgr::updateJaloName there is no j_id:" << j_id;
        return;
    }
    it->name = e.attribute(QStringLiteral("name"));
    emit jaloNameUpdated(j_id, it->name);
}

// An unknown blind gives a translated text fit for display; getGNameById gives an empty string for
// an unknown group instead.
QString JaloMgr::getNameById(int j_id) const
{
    const auto it = jaloMap.constFind(j_id);
    if (it == jaloMap.constEnd()) {
        qWarning() << "JaloMgr::getNameById there is no j_id:" << j_id;
        return tr("Nieznana roleta");
    }
    return it->name;
}

QString JaloMgr::getGNameById(int jg_id) const
{
    const auto it = jaloGroupMap.constFind(jg_id);
    if (it == jaloGroupMap.constEnd()) {
        qWarning() << "JaloMgr::getGNameById there is no jalo jg_id:" << jg_id;
        return QString();
    }
    return it->name;
}

const JaloDataStruct *JaloMgr::getJaloDataStruct(int j_id) const
{
    const auto it = jaloMap.constFind(j_id);
    if (it == jaloMap.constEnd()) {
        qWarning() << "JaloMgr::getJaloDataStruct there is no j_id:" << j_id;
        return nullptr;
    }
    return &it.value();
}

// An unknown blind gives 0, the same as a stored percentage of 0; only the warning tells them
// apart.
int JaloMgr::getJaloPercent(int j_id) const
{
    const auto it = jaloMap.constFind(j_id);
    if (it == jaloMap.constEnd()) {
        qWarning() << "JaloMgr::getJaloPercent there is no j_id:" << j_id;
        return 0;
    }
    return it->open_percent;
}

void JaloMgr::clear()
{
    jaloMap.clear();
    iconMap.clear();
    jaloGroupMap.clear();
}

std::optional<QString> JaloMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    // Names are the only text offered here, so a request for a room name gets nullopt even for a
    // known blind.
    if (what != Text::Name)
        return std::nullopt;
    // The id is checked first because value() would return a default record with an empty name for
    // an unknown blind.
    if (type == ActorJalo && jaloMap.contains(id))
        return jaloMap.value(id).name;
    if (type == ActorJaloGroup && jaloGroupMap.contains(id))
        return jaloGroupMap.value(id).name;
    return std::nullopt;
}

QList<ActorRecord> JaloMgr::actorRecords(PanelActorTypes type) const
{
    // Both kinds come out in ascending id, the order of the maps. Other kinds give an empty list,
    // and room_id is not set for blinds or groups.
    QList<ActorRecord> records;
    if (type == ActorJalo) {
        for (const JaloDataStruct &j : jaloMap) {
            ActorRecord r;
            r.id = j.j_id;
            r.name = j.name;
            records.append(r);
        }
    } else if (type == ActorJaloGroup) {
        for (const JaloGroupStruct &g : jaloGroupMap) {
            ActorRecord r;
            r.id = g.jg_id;
            r.name = g.name;
            records.append(r);
        }
    }
    return records;
}

QMap<int, QList<int>> JaloMgr::actorMembers(PanelActorTypes type, int id) const
{
    QMap<int, QList<int>> members;
    // A group with members 4 and 7 gives ActorJalo with the list 4, 7. A single blind or an
    // unknown group gives an empty map.
    if (type == ActorJaloGroup && jaloGroupMap.contains(id))
        members.insert(ActorJalo, jaloGroupMap.value(id).members);
    return members;
}

QList<IconDataStruct> JaloMgr::actorIcons(PanelActorTypes type) const
{
    // Groups have no icons of their own here, so ActorJaloGroup also gets an empty list.
    return type == ActorJalo ? iconMap.values() : QList<IconDataStruct>();
}

QGraphicsItem *JaloMgr::createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                       std::function<void(int)> *setState) const
{
    // For another kind, setState is left untouched, so the caller must check the returned pointer
    // before using it.
    if (type != ActorJalo)
        return nullptr;
    // The item is created without a parent, so the caller takes it over and has to place or delete
    // it.
    auto *item = new JaloItem(icon.owner_id, icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
    // The JaloItem constructor turns tapping on; this icon has control disabled and starts at
    // status 0, whatever status the blind has stored.
    item->setControlEnabled(false);
    item->setStatus(0);
    // The function holds the bare item pointer and must not be called once the item is deleted.
    // Callers that need no state changes may pass null.
    if (setState)
        *setState = [item](int state) { item->setStatus(state); };
    return item;
}
