/*
 * Loads the settings documents of a house folder and can enlarge the house by copying its own
 * records. load fills m_settings; grow and growRules edit those documents in place, so load has to
 * come first. Both find their lists by tag, number new records above the largest id in use and
 * clone existing records with some attributes changed. Each makes its checks before the first
 * copy, so when either returns false the house is as it was.
 */
#include "simulator/sim-house.h"

#include "simulator/sim-xml-folder.h"

#include <QDir>
#include <QPair>

#include <limits>

bool SimHouse::load(const QString &dir, QString *error)
{
    m_dir = dir;
    // Cleared before anything can fail, so a failed load does not leave the previous house's
    // documents behind.
    m_settings.clear();
    const QDir folder(dir);
    if (!folder.exists()) {
        *error = QStringLiteral("house folder %1 does not exist").arg(dir);
        return false;
    }
    QList<SimXmlFile> files;
    if (!readXmlFolder(dir, &files, error))
        return false;
    for (const SimXmlFile &file : files) {
        const QDomDocument &doc = file.doc;
        if (doc.documentElement().tagName() != QLatin1String("settings")) {
            *error = QStringLiteral("%1: the root element must be settings").arg(file.path);
            return false;
        }
        // Only the root element travels: the client takes a leading
        // declaration or comment for an unknown root.
        QDomDocument clean;
        clean.appendChild(clean.importNode(doc.documentElement(), true));
        m_settings.append(clean);
    }
    return true;
}

namespace {

// The first list element named `list` in the house's documents.
QDomElement listIn(const QList<QDomDocument> &settings, const QString &list)
{
    // Looks at two levels of the first module in each document: its children, such as a config
    // element, and their direct children. Anything deeper is not found.
    for (const QDomDocument &doc : settings) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        for (QDomElement e = module.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.tagName() == list)
                return e;
            const QDomElement inner = e.firstChildElement(list);
            if (!inner.isNull())
                return inner;
        }
    }
    return QDomElement();
}

int maxId(const QDomElement &list, const QString &id)
{
    // An empty list, or one without numeric ids, gives 0, so numbering would start at 1.
    int max = 0;
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        max = qMax(max, e.attribute(id).toInt());
    return max;
}

int countOf(const QDomElement &list)
{
    int count = 0;
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ++count;
    return count;
}

// A copy of `from` appended to `list`, with the given attributes changed.
QDomElement appendCopy(QDomElement list, const QDomElement &from, const QList<QPair<QString, QString>> &changes)
{
    // The deep clone keeps children and every attribute not named in changes. Callers must
    // therefore pass a new value for the id, or the copy would share that of its source.
    QDomElement copy = from.cloneNode(true).toElement();
    for (const auto &change : changes)
        copy.setAttribute(change.first, change.second);
    list.appendChild(copy);
    return copy;
}

} // namespace

// actors and floors are totals to reach, not amounts to add, and rooms and light circuits both
// count as actors. A house that already has enough is not cut down.
bool SimHouse::grow(int actors, int floors, QString *error)
{
    const QString fId = QStringLiteral("f_id");
    const QString roomId = QStringLiteral("room_id");
    const QString iconId = QStringLiteral("icon_id");
    const QString lcId = QStringLiteral("lc_id");
    QDomElement floorList = listIn(m_settings, QStringLiteral("floorsConfig"));
    QDomElement roomList = listIn(m_settings, QStringLiteral("roomsConfig"));
    QDomElement tempList = listIn(m_settings, QStringLiteral("tempConfig"));
    QDomElement tempIcons = listIn(m_settings, QStringLiteral("tempIconsConfig"));
    QDomElement heatList = listIn(m_settings, QStringLiteral("roomsHeatConfig"));
    const QDomElement circuitsConfig = listIn(m_settings, QStringLiteral("circuitsConfig"));
    QDomElement circuitList = circuitsConfig.firstChildElement(QStringLiteral("circuits"));
    QDomElement lightIcons = circuitsConfig.firstChildElement(QStringLiteral("icons"));
    // Two circuits and two icons serve as patterns, so that new circuits alternate between the
    // house's first two.
    const QDomElement circuitTemplates[] = {circuitList.firstChildElement(),
                                            circuitList.firstChildElement().nextSiblingElement()};
    const QDomElement iconTemplates[] = {lightIcons.firstChildElement(),
                                         lightIcons.firstChildElement().nextSiblingElement()};
    // A missing list shows up here as well, since the first child of a null element is null. For
    // circuits and icons checking the second is enough, as it cannot exist without a first.
    for (const QDomElement &first : {floorList.firstChildElement(), roomList.firstChildElement(),
                                     tempList.firstChildElement(), tempIcons.firstChildElement(),
                                     heatList.firstChildElement(), circuitTemplates[1], iconTemplates[1]}) {
        if (first.isNull()) {
            *error = QStringLiteral("the house lacks a floor, room, heated room, circuit or icon to copy");
            return false;
        }
    }

    // New ids go above the largest in use; ids that leave no room for them
    // (a hostile house) are not grown.
    const qint64 highestAllowed = std::numeric_limits<int>::max() - qint64(qMax(0, actors)) - qMax(0, floors);
    // One limit serves all five lists, because none gets more copies than actors or floors. With
    // 1000 actors and 10 floors the largest id allowed is 2147483647 - 1010 = 2147482637.
    for (const auto &list : {qMakePair(floorList, fId), qMakePair(roomList, roomId), qMakePair(tempIcons, iconId),
                             qMakePair(circuitList, lcId), qMakePair(lightIcons, iconId)}) {
        if (maxId(list.first, list.second) > highestAllowed) {
            *error = QStringLiteral("the house's ids leave no room to grow it");
            return false;
        }
    }

    const int ownFloors = countOf(floorList);
    const int firstNewFloor = maxId(floorList, fId) + 1;
    for (int f = ownFloors; f < floors; ++f) {
        // With three floors, a largest f_id of 7 and five floors wanted, f runs over 3 and 4 and
        // gives the ids 8 and 9.
        const int id = firstNewFloor + f - ownFloors;
        appendCopy(floorList, floorList.firstChildElement(),
                   {{fId, QString::number(id)}, {QStringLiteral("name"), QStringLiteral("Piętro %1").arg(id)}});
    }
    // Read after the floors have grown, so the new floors get rooms too.
    QList<int> floorIds;
    for (QDomElement e = floorList.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        floorIds.append(e.attribute(fId).toInt());

    const int more = actors - countOf(circuitList) - countOf(roomList);
    // Floors added above stay even when no actors are needed.
    if (more <= 0)
        return true;
    // One new room to every fifty actors, at least one per floor.
    const int rooms = qMin(more, qMax(int(floorIds.size()), more / 50));
    // For 1000 more actors on 5 floors, 1000 / 50 gives 20 rooms and leaves 980 circuits; for 100
    // more, the floor count wins with 5 rooms and 95 circuits. As more is above 0 and there is at
    // least one floor, rooms is at least 1, which the remainder by rooms below depends on.
    const int circuits = more - rooms;
    const int firstRoom = maxId(roomList, roomId) + 1;
    int nextTempIcon = maxId(tempIcons, iconId) + 1;
    // Each new room needs four records that agree on room_id: the room, its temperature, its
    // heating and its icon. New rooms go to the floors in turn.
    for (int r = 0; r < rooms; ++r) {
        const QString room = QString::number(firstRoom + r);
        const QString floor = QString::number(floorIds.at(r % floorIds.size()));
        appendCopy(roomList, roomList.firstChildElement(),
                   {{roomId, room}, {QStringLiteral("name"), QStringLiteral("Pokój %1").arg(room)}, {fId, floor}});
        appendCopy(tempList, tempList.firstChildElement(), {{roomId, room}});
        appendCopy(heatList, heatList.firstChildElement(), {{roomId, room}});
        // The multipliers scatter the icons instead of stacking them: room r = 11 gets x = 60 +
        // 1441 % 1400 = 101 and y = 60 + 1067 % 800 = 327.
        appendCopy(tempIcons, tempIcons.firstChildElement(),
                   {{roomId, room}, {iconId, QString::number(nextTempIcon++)}, {fId, floor},
                    {QStringLiteral("x"), QString::number(60 + (r * 131) % 1400)},
                    {QStringLiteral("y"), QString::number(60 + (r * 97) % 800)}});
    }
    const int firstCircuit = maxId(circuitList, lcId) + 1;
    int nextLightIcon = maxId(lightIcons, iconId) + 1;
    for (int c = 0; c < circuits; ++c) {
        // Circuits go round the new rooms only; the house's own rooms get none.
        const int r = c % rooms;
        const QString circuit = QString::number(firstCircuit + c);
        appendCopy(circuitList, circuitTemplates[c % 2],
                   {{lcId, circuit}, {roomId, QString::number(firstRoom + r)},
                    {QStringLiteral("name"), QStringLiteral("Obwód %1").arg(circuit)}});
        // Uses the same c % 2 as the circuit, so circuit and icon patterns stay paired, and the
        // same floor formula as the rooms, so the icon lies on its room's floor. With 20 rooms and
        // 5 floors, c = 27 gives r = 7 and the floor at index 2.
        appendCopy(lightIcons, iconTemplates[c % 2],
                   {{lcId, circuit}, {iconId, QString::number(nextLightIcon++)},
                    {fId, QString::number(floorIds.at(r % floorIds.size()))},
                    {QStringLiteral("x"), QString::number(40 + (c * 37) % 1500)},
                    {QStringLiteral("y"), QString::number(40 + (c * 53) % 900)}});
    }
    return true;
}

bool SimHouse::growRules(int rules, QString *error)
{
    struct Grown
    {
        QString list;
        QString id;
        int count;
    };
    // The counts are totals per list, rounded down: rules = 50 asks for 50 cron records, 25 logic
    // records and 12 panel functions.
    const QList<Grown> grown = {{QStringLiteral("cronConfig"), QStringLiteral("c_id"), rules},
                                {QStringLiteral("logicConfig"), QStringLiteral("l_id"), rules / 2},
                                {QStringLiteral("panelFunctionConfig"), QStringLiteral("funct_id"), rules / 4}};
    QList<QDomElement> lists;
    for (const Grown &g : grown) {
        const QDomElement list = listIn(m_settings, g.list);
        if (list.firstChildElement().isNull()) {
            *error = QStringLiteral("the house lacks a %1 record to copy").arg(g.list);
            return false;
        }
        // Raising a negative count to 0 keeps this subtraction from overflowing.
        if (maxId(list, g.id) > std::numeric_limits<int>::max() - qMax(0, g.count)) {
            *error = QStringLiteral("the house's ids leave no room to grow it");
            return false;
        }
        // Stored in the order of grown, because the second loop pairs the two by index.
        lists.append(list);
    }
    for (int i = 0; i < grown.size(); ++i) {
        QDomElement list = lists.at(i);
        const Grown &g = grown.at(i);
        const int own = countOf(list);
        // Collected before any copy is appended, so only the house's own records serve as
        // patterns. The check above ensures there is at least one, which the remainder below
        // needs.
        QList<QDomElement> templates;
        for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            templates.append(e);
        int next = maxId(list, g.id) + 1;
        // With 3 records of its own, a count of 8 and a largest id of 12, n runs from 3 to 7,
        // takes the patterns 0, 1, 2, 0, 1 and gives the ids 13 to 17.
        for (int n = own; n < g.count; ++n) {
            QList<QPair<QString, QString>> changes = {{g.id, QString::number(next)}};
            // Functions are listed by name: each new one has its own.
            if (g.list == QLatin1String("panelFunctionConfig"))
                changes.append({QStringLiteral("name"), QStringLiteral("Funkcja %1").arg(next)});
            appendCopy(list, templates.at(n % templates.size()), changes);
            ++next;
        }
    }
    return true;
}
