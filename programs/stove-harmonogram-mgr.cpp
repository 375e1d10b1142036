/*
 * Holds the heating schedule as a map keyed by sth_id, fills it from the controller's XML and
 * answers questions about it. Elements pass through readRecordXml, in bulk by readRecords or
 * singly by the slots for one record, which first check the id against the map. After a change the
 * manager emits recordsChanged for lists and, for single records, a signal with the id. Task texts
 * also need the room and program managers given at construction, which supply the names behind the
 * stored ids.
 */
#include "programs/stove-harmonogram-mgr.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"

#include <QDebug>

namespace {
// toInt gives 0 for a missing or non-numeric attribute, so an absent flag reads as off and an
// absent id is refused by readRecordXml.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}
} // namespace

StoveHarmonogramMgr::StoveHarmonogramMgr(QObject *parent, RoomMgr *roomMgr, TempProgMgr *tempProgMgr)
    : QObject(parent)
    , roomMgr(roomMgr)
    , tempProgMgr(tempProgMgr)
{
}

bool StoveHarmonogramMgr::readRecordXml(const QDomElement &e, StoveHarmonogramDataStruct *sth)
{
    // The id is stored before it is checked, so readRecords can still log it when the element is
    // refused; the other fields then stay untouched.
    sth->sth_id = intAttr(e, "sth_id");
    if (sth->sth_id <= 0)
        return false;
    sth->sth_program = intAttr(e, "sth_program");
    sth->sth_serial = intAttr(e, "sth_serial");
    sth->sth_active = intAttr(e, "sth_active");
    sth->date = Helper::dateFromText(e.attribute(QStringLiteral("sth_date")), QStringLiteral("yyyy-MM-dd"));
    sth->time = Helper::timeFromText(e.attribute(QStringLiteral("sth_time")), QStringLiteral("hh:mm"));
    // recordChanged reads into a record that already has rooms. Without clearing, rooms 1 and 2
    // updated to 2 and 3 would become 1, 2, 2, 3.
    sth->rooms.clear();
    const QDomElement rooms = e.firstChildElement(QStringLiteral("rooms"));
    for (QDomElement r = rooms.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
        sth->rooms.append(intAttr(r, "room_id"));
    return true;
}

void StoveHarmonogramMgr::readRecords(const QDomNode &node)
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        StoveHarmonogramDataStruct sth;
        if (!readRecordXml(e, &sth)) {
            qWarning() << "StoveHarmonogramMgr::settingsStoveHarmonogramConfig DISCARDED sth_id:" << sth.sth_id;
            continue;
        }
        // insert replaces a record with the same id, so when one transfer names an id twice the
        // later element wins.
        sthMap.insert(sth.sth_id, sth);
    }
    // Sent once after the loop, even when no element was accepted, so that a map just cleared by a
    // configuration is shown as well.
    emit recordsChanged();
}

void StoveHarmonogramMgr::settingsStoveHarmonogramConfig(QDomNode node)
{
    // Only the first configuration after expectWholeSet clears the map; the flag is then spent,
    // and further configurations add to what is there.
    if (wholeSetNext)
        sthMap.clear();
    wholeSetNext = false;
    readRecords(node);
}

void StoveHarmonogramMgr::settingsStoveHarmonogramUpdate(QDomNode node)
{
    readRecords(node);
}

void StoveHarmonogramMgr::recordAdded(QDomElement e)
{
    const int sth_id = intAttr(e, "sth_id");
    if (sthMap.contains(sth_id)) {
        qWarning() << "StoveHarmonogram::recordAdded already exists sth_id:" << sth_id;
        return;
    }
    StoveHarmonogramDataStruct sth;
    if (!readRecordXml(e, &sth)) {
        qWarning() << "StoveHarmonogram::recordAdded DISCARDED sth_id:" << sth_id;
        return;
    }
    sthMap.insert(sth_id, sth);
    emit recordsChanged();
    emit recordCreated(sth_id);
}

void StoveHarmonogramMgr::recordChanged(QDomElement e)
{
    const int sth_id = intAttr(e, "sth_id");
    auto it = sthMap.find(sth_id);
    if (it == sthMap.end()) {
        qWarning() << "StoveHarmonogram::recordModified there is no sth_id:" << sth_id;
        return;
    }
    // Reads straight into the stored record. The element must carry all of it, as a missing
    // attribute overwrites the old value with 0. The result can be ignored: ids of 0 or less are
    // not let into the map, so find has already turned them away.
    readRecordXml(e, &*it);
    emit recordsChanged();
    emit recordModified(sth_id);
}

void StoveHarmonogramMgr::recordRemoved(QDomElement e)
{
    const int sth_id = intAttr(e, "sth_id");
    if (!sthMap.remove(sth_id)) {
        qWarning() << "StoveHarmonogram::recordDeleted there is no sth_id:" << sth_id;
        return;
    }
    // The record has left the map before either signal, so a form showing it can let go before the
    // lists are rebuilt.
    emit recordDeleted(sth_id);
    emit recordsChanged();
}

void StoveHarmonogramMgr::taskActivated(QDomElement e)
{
    // Here the id sits on the first child element, unlike the other slots, which read it from e
    // itself.
    const QDomElement task = e.firstChildElement();
    const int sth_id = intAttr(task, "sth_id");
    auto it = sthMap.find(sth_id);
    if (it == sthMap.end()) {
        qWarning() << "StoveHarmonogram::taskActivated there is no sth_id:" << sth_id;
        return;
    }
    it->sth_active = intAttr(task, "active");
    emit recordsChanged();
    emit recordActivityChanged(sth_id);
    emit panelTaskModified(ActorHarmonogramTask, sth_id);
}

void StoveHarmonogramMgr::clear()
{
    sthMap.clear();
    emit recordsChanged();
}

bool StoveHarmonogramMgr::isProgramUsed(int sp_id) const
{
    for (const StoveHarmonogramDataStruct &sth : sthMap) {
        // Records switched off count too: they still name the program.
        if (sth.sth_program == sp_id)
            return true;
    }
    return false;
}

QString StoveHarmonogramMgr::getTaskString(int sth_id, bool addActiveInfo) const
{
    Q_UNUSED(addActiveInfo)
    const auto it = sthMap.constFind(sth_id);
    if (it == sthMap.constEnd()) {
        qWarning() << "StoveHarmonogram::getTaskString there is no harmonogram sth_id:" << sth_id;
        return tr("Nieznany harmonogram");
    }
    // A weekly record shows the name of its date's weekday in the application's locale, a single
    // one the date itself.
    const QString day = it->sth_serial ? tr("%1").arg(Singleton::getInstance()->locale.dayName(it->date.dayOfWeek(), QLocale::LongFormat))
                                       : it->date.toString(QStringLiteral("yyyy-MM-dd"));
    QString rooms;
    for (int room_id : it->rooms)
        rooms += roomMgr->getRoomName(room_id) + QLatin1Char(' ');
    rooms = Helper::cutText(rooms, 50, QStringLiteral(" "));
    // One arg call fills all four places in a single pass, so a program name that contains "%1" is
    // not taken for a place to fill.
    return tr("Data: %1 %2 Program: \"%3\" %4")
        .arg(day, it->time.toString(QStringLiteral("hh:mm")), tempProgMgr->getProgramCN(it->sth_program), rooms);
}

QMap<int, QList<int>> StoveHarmonogramMgr::getTaskMembers(int sth_id) const
{
    const auto it = sthMap.constFind(sth_id);
    if (it == sthMap.constEnd()) {
        qWarning() << "StoveHarmonogram::getTaskMembers there is no sth_id:" << sth_id;
        return {};
    }
    return {{ActorHeating, it->rooms}};
}

std::optional<QString> StoveHarmonogramMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    // The contains check keeps an unknown id from reaching getTaskString, which would log a
    // warning and return its text for an unknown schedule entry.
    if (type != ActorHarmonogramTask || what != Text::Name || !sthMap.contains(id))
        return std::nullopt;
    return getTaskString(id, false);
}

QList<ActorRecord> StoveHarmonogramMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> list;
    if (type != ActorHarmonogramTask)
        return list;
    for (const StoveHarmonogramDataStruct &sth : sthMap) {
        ActorRecord record;
        record.id = sth.sth_id;
        record.name = getTaskString(sth.sth_id, false);
        list.append(record);
    }
    return list;
}

QMap<int, QList<int>> StoveHarmonogramMgr::actorMembers(PanelActorTypes type, int id) const
{
    if (type != ActorHarmonogramTask)
        return {};
    return getTaskMembers(id);
}
