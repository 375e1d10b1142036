/*
 * Reads the controller's XML about meters into two maps, records by ct_id and icons, and tells
 * listeners by signal what changed. Configuration and batch documents come in through
 * settingsCounterConfig(), single changes through updateCounterInfo(); both pick a reader by tag
 * name. The readers write the maps before they emit, so a slot that looks a meter up finds the new
 * data. Updates for an id without a record are dropped with a warning. The remaining methods look
 * values up for views and for the ActorSource interface.
 */
#include "sensors/counter-mgr.h"

#include "core/helper.h"
#include "heating/device-icons.h"

#include <QDebug>

using DeviceIcons::intAttr;

namespace {
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

QDate dateAttr(const QDomElement &e, const char *name)
{
    return Helper::dateFromText(e.attribute(QString::fromLatin1(name)), dateFormat);
}
} // namespace

CounterMgr::CounterMgr(QObject *parent)
    : QObject(parent)
{
}

void CounterMgr::settingsCounterConfig(QDomNode node)
{
    // A node that is not an element turns into a null element with an empty tag and so ends in the
    // warning.
    const QString tag = node.toElement().tagName();
    if (tag == QLatin1String("countersConfig"))
        xmlCounterConfig(node);
    else if (tag == QLatin1String("countersUpdate"))
        xmlCounterUpdate(node);
    else
        qWarning() << "CounterMgr::settingsCounterConfig unknown tagName:" << tag;
}

void CounterMgr::updateCounterInfo(QDomNode node)
{
    // The message is the first child element, not the node itself as in settingsCounterConfig().
    // Further siblings are not read, and a node without child elements ends in the warning with an
    // empty tag.
    const QDomElement e = node.firstChildElement();
    const QString tag = e.tagName();
    if (tag == QLatin1String("updateCounterValue"))
        updateCounterValue(intAttr(e, "ct_id"), intAttr(e, "ct_counter"));
    else if (tag == QLatin1String("updateCounterName"))
        updateCounterName(intAttr(e, "ct_id"), e.attribute(QStringLiteral("ct_name")));
    else if (tag == QLatin1String("counterData"))
        updateCounterData(e);
    else
        qWarning() << "CounterMgr::updateCounterInfo unknown node tag:" << tag;
}

// Adds to counterHash without emptying it: a meter absent from the document keeps its record until
// clear().
void CounterMgr::xmlCounterConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    for (const QDomElement &e : DeviceIcons::listOf(config, "counters")) {
        CounterDataStruct c;
        c.ct_id = intAttr(e, "ct_id");
        if (c.ct_id <= 0) {
            qDebug() << "CounterMgr::xmlCounterConfig DISCARDED ct_id:" << e.attribute(QStringLiteral("ct_id"));
            continue;
        }
        c.ct_counter = intAttr(e, "ct_counter");
        c.ct_name = e.attribute(QStringLiteral("ct_name"));
        c.ct_flow_type = intAttr(e, "ct_flow_type");
        c.ct_type = intAttr(e, "ct_type");
        c.ct_type_value = intAttr(e, "ct_type_value");
        // A record with the same ct_id is replaced whole, so of two entries with one id the last
        // stays. The new record has no history and CtRangeNone, so the next week, month or custom
        // range has to be fetched again.
        counterHash.insert(c.ct_id, c);
    }
    DeviceIcons::readIcons(config, "ct_id", "CounterMgr::xmlCounterConfig", iconHash);
    // Sent after the icons are read too, because a listener that builds the plan needs both maps.
    emit settingsCounterReady();
}

// Takes counts alone; names, types and history stay. One signal closes the batch in place of
// counterValueUpdated() per meter, so a listener has to go through the records itself.
void CounterMgr::xmlCounterUpdate(QDomNode node)
{
    qDebug() << "CounterMgr::xmlCounterUpdate tagName:" << node.toElement().tagName();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int ct_id = intAttr(e, "ct_id");
        const auto it = counterHash.find(ct_id);
        if (it == counterHash.end()) {
            qWarning() << "CounterMgr::xmlCounterUpdate there is no ct_id:" << ct_id;
            continue;
        }
        it->ct_counter = intAttr(e, "ct_counter");
    }
    emit settingsCounterUpdated();
}

void CounterMgr::updateCounterValue(int ct_id, int ct_counter)
{
    qDebug() << "CounterMgr::updateCounterValue ct_id:" << ct_id << " ct_counter:" << ct_counter;
    const auto it = counterHash.find(ct_id);
    if (it == counterHash.end()) {
        qWarning() << "CounterMgr::updateCounterValue there is no ct_id:" << ct_id;
        return;
    }
    it->ct_counter = ct_counter;
    emit counterValueUpdated(ct_id, ct_counter);
}

void CounterMgr::updateCounterName(int ct_id, QString ct_name)
{
    const auto it = counterHash.find(ct_id);
    if (it == counterHash.end()) {
        qWarning() << "CounterMgr::updateCounterName there is no ct_id:" << ct_id;
        return;
    }
    it->ct_name = ct_name;
    emit counterNameUpdated(ct_id, ct_name);
}

// Replaces the meter's history with one reply. Range and kind are stored with it, since a later
// request is compared with them to decide whether the stored history can answer.
void CounterMgr::updateCounterData(QDomElement e)
{
    const int ct_id = intAttr(e, "ct_id");
    const auto it = counterHash.find(ct_id);
    if (it == counterHash.end()) {
        qWarning() << "CounterMgr::updateCounterData there is no ct_id:" << ct_id;
        return;
    }
    // Otherwise days of the former range would stay beside the new ones and count in
    // getMaxDataValue().
    it->history.clear();
    it->from = dateAttr(e, "from");
    it->to = dateAttr(e, "to");
    it->range_type = intAttr(e, "range_type");
    for (QDomElement row = e.firstChildElement(); !row.isNull(); row = row.nextSiblingElement()) {
        const QDate day = dateAttr(row, "ct_date");
        // Keeps an invalid date from becoming a key of the map. Rows that repeat a day overwrite
        // each other: 5 and then 8 leave 8.
        if (!day.isValid()) {
            qDebug() << "CounterMgr::updateCounterData DISCARDED ct_date:" << row.attribute(QStringLiteral("ct_date"));
            continue;
        }
        it->history.insert(day, intAttr(row, "ct_counter"));
    }
    emit counterDataUpdated(ct_id);
}

const CounterDataStruct *CounterMgr::getCounterDataStruct(int ct_id) const
{
    const auto it = counterHash.constFind(ct_id);
    if (it == counterHash.constEnd()) {
        qWarning() << "CounterMgr::getCounterDataStruct there is no ct_id:" << ct_id;
        return nullptr;
    }
    // Points into the map itself, so in-place updates show through it, while clear() leaves it
    // dangling.
    return &it.value();
}

QString CounterMgr::getNameById(int ct_id) const
{
    const auto it = counterHash.constFind(ct_id);
    if (it == counterHash.constEnd()) {
        qWarning() << "CounterMgr::getNameById there is no ct_id:" << ct_id;
        return tr("Nieznany licznik");
    }
    return it->ct_name;
}

// The 0 for an unknown meter makes a value computed with it come out as 0.
int CounterMgr::getTypeValue(int ct_id) const
{
    const auto it = counterHash.constFind(ct_id);
    if (it == counterHash.constEnd()) {
        qWarning() << "CounterMgr::getTypeValue unknown ct_id:" << ct_id;
        return 0;
    }
    return it->ct_type_value;
}

qint64 CounterMgr::getMaxDataValue(int ct_id) const
{
    const auto it = counterHash.constFind(ct_id);
    if (it == counterHash.constEnd()) {
        qWarning() << "CounterMgr::getMaxDataValue unknown ct_id:" << ct_id;
        return 0;
    }
    // Starting at 0 makes an empty history give 0. With ct_type_value 10 and counts 3, 7 and 5 the
    // products are 30, 70 and 50, and the result is 70.
    qint64 max = 0;
    for (int raw : it->history)
        max = qMax(max, it->scaled(raw));
    return max;
}

// Emits nothing, so whoever draws from the maps has to be cleared separately.
void CounterMgr::clear()
{
    counterHash.clear();
    iconHash.clear();
}

// Gives nullopt for another actor kind, another text or an unknown id, which the caller can tell
// from a meter with an empty name. Unlike getNameById() it logs no warning.
std::optional<QString> CounterMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    const auto it = counterHash.constFind(id);
    if (type != ActorCounter || what != Text::Name || it == counterHash.constEnd())
        return std::nullopt;
    return it->ct_name;
}

QList<ActorRecord> CounterMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    if (type != ActorCounter)
        return records;
    for (const CounterDataStruct &c : counterHash) {
        ActorRecord record;
        record.id = c.ct_id;
        record.name = c.ct_name;
        records.append(record);
    }
    return records;
}

QList<IconDataStruct> CounterMgr::actorIcons(PanelActorTypes type) const
{
    return type == ActorCounter ? iconHash.values() : QList<IconDataStruct>();
}
