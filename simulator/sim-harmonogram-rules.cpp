// Requests of the heating schedule (module "temp"): the controller adds a
// record under a new sth_id, changes or deletes one, and confirms with the
// update of the same name; the house document follows, so that a client that
// connects later sees the schedule as it now is.
#include "simulator/sim-rule-table.h"

#include "core/next-free-key.h"

#include <QMap>

#include <memory>

namespace {

// Shared by the three handlers. QDom elements are handles to nodes, so config and records point
// into the house document itself, and a change made through them shows there. The map and the
// children of config must change together, or a later request would look up a record the document
// no longer has.
struct ScheduleState
{
    QDomElement config; // the house's stoveHarmonogramConfig
    QMap<int, QDomElement> records;
};

int intAttr(const QDomElement &e, const char *name)
{
    // A missing or non-numeric attribute reads as 0.
    return e.attribute(QString::fromLatin1(name)).toInt();
}

void readHouse(const QList<QDomDocument> &house, ScheduleState *state)
{
    for (const QDomDocument &doc : house) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (module.attribute(QStringLiteral("name")) != QLatin1String("temp"))
            continue;
        const QDomElement top = module.firstChildElement(QStringLiteral("stoveHarmonogramConfig"));
        // A temp document without a schedule is passed over, since the module's settings may be
        // spread over several documents.
        if (top.isNull())
            continue;
        state->config = top;
        for (QDomElement e = top.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            state->records.insert(intAttr(e, "sth_id"), e);
    }
}

// The record of a request as the house keeps it, under sth_id.
QDomElement houseRecord(QDomDocument houseDoc, const QDomElement &sent, int sth_id)
{
    // The document is passed by value but still means the house's own tree, as copies of a
    // QDomDocument share it. Creating the record there lets the handlers put it straight under
    // config.
    QDomElement record = houseDoc.createElement(QStringLiteral("record"));
    record.setAttribute(QStringLiteral("sth_id"), sth_id);
    // Only these attributes are taken over; others in the request are dropped, and one the request
    // lacks is stored as an empty string.
    for (const char *name : {"sth_active", "sth_program", "sth_serial", "sth_date", "sth_time"})
        record.setAttribute(QString::fromLatin1(name), sent.attribute(QString::fromLatin1(name)));
    QDomElement rooms = houseDoc.createElement(QStringLiteral("rooms"));
    record.appendChild(rooms);
    // Without a rooms element in the request this is null, the loop does not run, and the record
    // keeps an empty rooms element.
    const QDomElement sentRooms = sent.firstChildElement(QStringLiteral("rooms"));
    for (QDomElement r = sentRooms.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        QDomElement room = houseDoc.createElement(QStringLiteral("r"));
        room.setAttribute(QStringLiteral("room_id"), intAttr(r, "room_id"));
        rooms.appendChild(room);
    }
    return record;
}

// <update><module name="temp"><command …>…</command></module></update>
SimReply update(const QString &command, const QDomElement &record)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), QStringLiteral("temp"));
    root.appendChild(module);
    // Works on an imported copy, so the house's record stays in its place and keeps the tag
    // "record" while the copy takes the command's name.
    QDomElement e = doc.importNode(record, true).toElement();
    e.setTagName(command);
    module.appendChild(e);
    return SimReply{doc, true};
}

SimRuleTable::Registration harmonogramRules([](SimRuleTable &table) {
    auto state = std::make_shared<ScheduleState>();
    // The house is read once, at registration; from then on the handlers keep the state current
    // themselves.
    readHouse(table.house(), state.get());
    const QString request = QStringLiteral("request");
    const QString temp = QStringLiteral("temp");

    table.addHandler(request, temp, QStringLiteral("addHarmonogramRecord"),
                     [state](const QDomElement &command) -> QList<SimReply> {
                         if (state->config.isNull())
                             return {};
                         // The new id comes from the map's keys, whatever sth_id the request
                         // carries, so the map has to know the records already in the house.
                         const int sth_id = nextFreeKey(state->records);
                         QDomElement record = houseRecord(state->config.ownerDocument(), command, sth_id);
                         state->config.appendChild(record);
                         state->records.insert(sth_id, record);
                         return {update(QStringLiteral("addHarmonogramRecord"), record)};
                     });

    table.addHandler(request, temp, QStringLiteral("modifyHarmonogramRecord"),
                     [state](const QDomElement &command) -> QList<SimReply> {
                         const int sth_id = intAttr(command, "sth_id");
                         // An unknown id changes nothing and gets no reply. This also covers a
                         // house without a schedule: records is then empty, so config is not null
                         // past this point.
                         if (!state->records.contains(sth_id))
                             return {};
                         // The record is built anew from the request, not patched, so the old
                         // attributes and rooms do not survive unless they are sent again.
                         QDomElement record = houseRecord(state->config.ownerDocument(), command, sth_id);
                         // Must come before the insert below, because replaceChild needs the old
                         // element that the map still holds.
                         state->config.replaceChild(record, state->records.value(sth_id));
                         state->records.insert(sth_id, record);
                         return {update(QStringLiteral("modifyHarmonogramRecord"), record)};
                     });

    table.addHandler(request, temp, QStringLiteral("delHarmonogramRecord"),
                     [state](const QDomElement &command) -> QList<SimReply> {
                         const int sth_id = intAttr(command, "sth_id");
                         if (!state->records.contains(sth_id))
                             return {};
                         // take removes the map entry and returns its element, so the map and the
                         // document lose the record together.
                         state->config.removeChild(state->records.take(sth_id));
                         QDomDocument doc;
                         QDomElement e = doc.createElement(QStringLiteral("delHarmonogramRecord"));
                         e.setAttribute(QStringLiteral("sth_id"), sth_id);
                         return {update(QStringLiteral("delHarmonogramRecord"), e)};
                     });
});

} // namespace
