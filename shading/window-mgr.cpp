/*
 * Keeps the records of the window module in maps by id and answers questions about them. Whole
 * documents enter through settingsWindowConfig, which chooses a parser by the node's own tag;
 * single changes enter through updateWindowInfo, which looks at the first child instead. Updates
 * change only records that are already stored, so the matching configuration has to be read first.
 * The name lookups and the actor functions read the same maps and therefore answer with the values
 * read last. Throughout, id 0 means "none", which works because the parsers refuse ids that are
 * not positive.
 */
#include "shading/window-mgr.h"

#include "heating/device-icons.h"
#include "shading/window-item.h"

#include <QDebug>

using DeviceIcons::intAttr;

namespace {
// Reads the children of a list element into a map by the id attribute;
// records whose id is not positive are logged under `who` and skipped.
template<typename T, typename Fill>
void readRecords(const QDomNode &node, const char *idAttr, const char *who, QMap<int, T> &map, Fill fill)
{
    qDebug() << who << "tagName:" << node.toElement().tagName();
    // A null node has no first child, so a document without the expected list leaves the map as it
    // was. Child tag names are not checked: every child element counts as a record.
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int id = intAttr(e, idAttr);
        // A child with the id "0" or "-3" is logged with its raw text and skipped, while its
        // siblings are still read.
        if (id <= 0) {
            qDebug() << who << "DISCARDED" << idAttr << e.attribute(QString::fromLatin1(idAttr));
            continue;
        }
        // Each element fills a fresh record, so lists that fill appends to, such as sensors, start
        // empty and nothing carries over from the element before.
        T record;
        fill(id, e, record);
        // A repeated id replaces the earlier record, so the last one wins. Ids missing from a
        // later document keep their old records, because only clear() removes any.
        map.insert(id, record);
    }
}
} // namespace

WindowMgr::WindowMgr(QObject *parent)
    : QObject(parent)
{
}

// The tag of the node itself decides here. An unknown tag is logged and changes nothing.
void WindowMgr::settingsWindowConfig(QDomNode node)
{
    const QString tag = node.toElement().tagName();
    if (tag == QLatin1String("windowConfig"))
        xmlWindowConfig(node);
    else if (tag == QLatin1String("windowGroupConfig"))
        xmlWindowGroupConfig(node);
    else if (tag == QLatin1String("windowMotorConfig"))
        xmlWindowMotorConfig(node);
    else if (tag == QLatin1String("windowMotorGroupConfig"))
        xmlWindowMotorGroupConfig(node);
    else if (tag == QLatin1String("windowSensorConfig"))
        xmlWindowSensorConfig(node);
    else if (tag == QLatin1String("windowUpdate"))
        xmlWindowUpdate(node);
    else
        qWarning() << "WindowMgr::settingsWindowConfig unknown tagName:" << tag;
}

void WindowMgr::updateWindowInfo(QDomNode node)
{
    // Only the first child element is looked at. A node without one gives an empty tag name and
    // ends in the warning.
    const QDomElement e = node.firstChildElement();
    if (e.tagName() == QLatin1String("updateWindowStatus"))
        updateWindowStatus(e);
    else if (e.tagName() == QLatin1String("updateWindowMotorName"))
        updateWindowMotorName(e);
    else if (e.tagName() == QLatin1String("updateWindowSensorName"))
        updateWindowSensorName(e);
    else
        qWarning() << "WindowMgr::updateWindowInfo unknown node tag:" << e.tagName();
}

// Reads two lists from one document: the window records out of the "windows" child, then the icons
// out of the whole config element.
void WindowMgr::xmlWindowConfig(QDomNode node)
{
    const QDomElement config = node.toElement();
    const QDomElement windows = config.firstChildElement(QStringLiteral("windows"));
    readRecords(windows, "w_id", "WindowMgr::xmlWindowConfig", windowMap,
                [](int id, const QDomElement &e, WindowWinStruct &w) {
                    w.w_id = id;
                    w.wm_id = intAttr(e, "wm_id");
                    w.j_id = intAttr(e, "j_id");
                    w.status = intAttr(e, "status");
                    w.work = intAttr(e, "work");
                    w.name = e.attribute(QStringLiteral("name"));
                    w.time = intAttr(e, "time");
                    w.open_percent = intAttr(e, "open_percent");
                    // The sensor ids are kept in document order; getWindowIdBySensorId searches
                    // this list to get from a sensor back to its window.
                    for (const QDomElement &s : DeviceIcons::listOf(e, "sensorList"))
                        w.sensors.append(intAttr(s, "sensor_id"));
                });
    DeviceIcons::readIcons(config, "w_id", "WindowMgr::xmlWindowConfig", iconMap);
    // Emitted after both maps are filled, so that a listener building icons can look up the window
    // behind each of them.
    emit settingsWindowReady();
}

void WindowMgr::xmlWindowGroupConfig(QDomNode node)
{
    // jg_id and wmg_id may be 0 for a group without blinds or motors; getJaloGId,
    // getWindowMotorGId and actorMembers test for that. No signal follows this document.
    readRecords(node, "wg_id", "WindowMgr::xmlWindowGroupConfig", windowGroupMap,
                [](int id, const QDomElement &e, WindowGroupStruct &g) {
                    g.wg_id = id;
                    g.jg_id = intAttr(e, "jg_id");
                    g.wmg_id = intAttr(e, "wmg_id");
                    g.name = e.attribute(QStringLiteral("name"));
                });
}

void WindowMgr::xmlWindowMotorConfig(QDomNode node)
{
    readRecords(node, "wm_id", "WindowMgr::xmlWindowMotorConfig", motorMap,
                [](int id, const QDomElement &e, WindowMotorStruct &m) {
                    m.wm_id = id;
                    m.name = e.attribute(QStringLiteral("name"));
                    m.time = intAttr(e, "time");
                });
}

void WindowMgr::xmlWindowMotorGroupConfig(QDomNode node)
{
    readRecords(node, "wmg_id", "WindowMgr::xmlWindowMotorGroupConfig", motorGroupMap,
                [](int id, const QDomElement &e, WindowMotorGroupStruct &g) {
                    g.wmg_id = id;
                    g.name = e.attribute(QStringLiteral("name"));
                    g.time = intAttr(e, "time");
                    // Members are stored as bare motor ids and are not checked against motorMap,
                    // so the motor and motor group documents may arrive in either order.
                    for (const QDomElement &m : DeviceIcons::listOf(e, "members"))
                        g.members.append(intAttr(m, "wm_id"));
                });
}

void WindowMgr::xmlWindowSensorConfig(QDomNode node)
{
    readRecords(node, "ws_id", "WindowMgr::xmlWindowSensorConfig", sensorMap,
                [](int id, const QDomElement &e, WindowSensorStruct &s) {
                    s.ws_id = id;
                    s.name = e.attribute(QStringLiteral("name"));
                    s.ws_type = intAttr(e, "ws_type");
                    s.status = intAttr(e, "status");
                });
}

// Refreshes only status, work and open_percent; name, motor, blind and sensors stay as configured.
// An unknown window is logged and passed over, so the remaining ones still get their values.
void WindowMgr::xmlWindowUpdate(QDomNode node)
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int w_id = intAttr(e, "w_id");
        // find() is used because operator[] on a map that is not const would insert an empty
        // window for an unknown id.
        const auto it = windowMap.find(w_id);
        if (it == windowMap.end()) {
            qWarning() << "WindowMgr::xmlWindowUpdate there is no w_id:" << w_id;
            continue;
        }
        it->status = intAttr(e, "status");
        it->work = intAttr(e, "work");
        it->open_percent = intAttr(e, "open_percent");
    }
    // One signal covers the whole document. It carries no ids, so a listener has to go through
    // windowMap itself, as WindowView::settingsWindowUpdated does.
    emit settingsWindowUpdated();
}

// Takes one window's change, which also carries the state of a sensor. When the window is unknown,
// the sensor part is not applied either.
void WindowMgr::updateWindowStatus(QDomElement e)
{
    const int w_id = intAttr(e, "w_id");
    const int ws_id = intAttr(e, "ws_id");
    const auto it = windowMap.find(w_id);
    if (it == windowMap.end()) {
        qWarning() << "WindowMgr::updateWindowStatus there is no w_id:" << w_id;
        return;
    }
    it->status = intAttr(e, "status");
    it->work = intAttr(e, "work");
    it->open_percent = intAttr(e, "open_percent");
    // The window's three values are stored before this signal, so a slot called directly that asks
    // for getWindowOpenPercent already gets the new percentage.
    emit windowUpdated(w_id, it->status, it->work);
    const auto sensor = sensorMap.find(ws_id);
    // An unknown ws_id is passed over without a warning; the window's own change is already in
    // place by then.
    if (sensor != sensorMap.end())
        sensor->status = intAttr(e, "sensor_status");
}

void WindowMgr::updateWindowMotorName(QDomElement e)
{
    const int wm_id = intAttr(e, "wm_id");
    const auto it = motorMap.find(wm_id);
    if (it == motorMap.end()) {
        qWarning() << "WindowMgr::updateWindowMotorName there is no wm_id" << wm_id;
        return;
    }
    it->name = e.attribute(QStringLiteral("name"));
    // The name is stored first, so a directly connected slot gets the same text from
    // getMotorNameById as from the signal.
    emit windowMotorNameUpdated(wm_id, it->name);
}

void WindowMgr::updateWindowSensorName(QDomElement e)
{
    const int ws_id = intAttr(e, "ws_id");
    const auto it = sensorMap.find(ws_id);
    if (it == sensorMap.end()) {
        qWarning() << "WindowMgr::updateWindowSensorName there is no ws_id" << ws_id;
        return;
    }
    it->name = e.attribute(QStringLiteral("name"));
    emit windowSensorNameUpdated(ws_id, it->name);
}

// An unknown id gives a translated placeholder, so the caller always has a text to show, and the
// warning names the id.
QString WindowMgr::getWindowNameById(int w_id) const
{
    const auto it = windowMap.constFind(w_id);
    if (it == windowMap.constEnd()) {
        qWarning() << "WindowMgr::getWindowNameById there is no w_id:" << w_id;
        return tr("Nieznane okno");
    }
    return it->name;
}

QString WindowMgr::getGWindowNameById(int wg_id) const
{
    const auto it = windowGroupMap.constFind(wg_id);
    if (it == windowGroupMap.constEnd()) {
        qWarning() << "WindowMgr::getGWindowNameById there is no window group wg_id:" << wg_id;
        return tr("Nieznana grupa okien");
    }
    return it->name;
}

QString WindowMgr::getMotorNameById(int wm_id) const
{
    const auto it = motorMap.constFind(wm_id);
    if (it == motorMap.constEnd()) {
        qWarning() << "WindowMgr::getMotorNameById there is no motor wm_id:" << wm_id;
        return tr("Nieznany silnik");
    }
    return it->name;
}

// Unlike getMotorNameById, this gives an empty string for an unknown id, which the caller cannot
// tell from a group without a name. getSensorNameById does the same.
QString WindowMgr::getGMotorNameById(int wmg_id) const
{
    const auto it = motorGroupMap.constFind(wmg_id);
    if (it == motorGroupMap.constEnd()) {
        qWarning() << "WindowMgr::getGMotorNameById there is no motor group wmg_id:" << wmg_id;
        return QString();
    }
    return it->name;
}

QString WindowMgr::getSensorNameById(int ws_id) const
{
    const auto it = sensorMap.constFind(ws_id);
    if (it == sensorMap.constEnd()) {
        qWarning() << "WindowMgr::getSensorNameById there is no sensor ws_id:" << ws_id;
        return QString();
    }
    return it->name;
}

QString WindowMgr::getWindowNameByMotorId(int wm_id) const
{
    // QMap iterates by ascending key, so when windows 3 and 7 share motor 5 the name of window 3
    // is returned. Finding none is not logged.
    for (const WindowWinStruct &w : windowMap) {
        if (w.wm_id == wm_id)
            return w.name;
    }
    return tr("Nieznane okno");
}

// True means that the window exists, not that it has a blind: a window without one gives true and
// *j_id 0. For an unknown window *j_id is set to 0 as well. getWindowMotorId follows the same
// rule.
bool WindowMgr::getJaloId(int w_id, int *j_id) const
{
    const auto it = windowMap.constFind(w_id);
    if (it == windowMap.constEnd()) {
        qWarning() << "WindowMgr::getJaloId there is no w_id:" << w_id;
        *j_id = 0;
        return false;
    }
    *j_id = it->j_id;
    return true;
}

bool WindowMgr::getWindowMotorId(int w_id, int *wm_id) const
{
    const auto it = windowMap.constFind(w_id);
    if (it == windowMap.constEnd()) {
        qWarning() << "WindowMgr::getWindowMotorId there is no w_id:" << w_id;
        *wm_id = 0;
        return false;
    }
    *wm_id = it->wm_id;
    return true;
}

// Stricter than getJaloId: a group whose jg_id is 0 gives false too. On false *jg_id is not
// written, so the caller must test the result before using it. getWindowMotorGId works alike.
bool WindowMgr::getJaloGId(int wg_id, int *jg_id) const
{
    for (const WindowGroupStruct &g : windowGroupMap) {
        if (g.wg_id == wg_id && g.jg_id != 0) {
            *jg_id = g.jg_id;
            return true;
        }
    }
    return false;
}

bool WindowMgr::getWindowMotorGId(int wg_id, int *wmg_id) const
{
    for (const WindowGroupStruct &g : windowGroupMap) {
        if (g.wg_id == wg_id && g.wmg_id != 0) {
            *wmg_id = g.wmg_id;
            return true;
        }
    }
    return false;
}

const WindowWinStruct *WindowMgr::getWindowWinStruct(int w_id) const
{
    const auto it = windowMap.constFind(w_id);
    if (it == windowMap.constEnd()) {
        qWarning() << "WindowMgr::getWindowWinStruct there is no w_id:" << w_id;
        return nullptr;
    }
    // The address points into windowMap itself, so later updates show through it, and clear()
    // makes it invalid.
    return &it.value();
}

int WindowMgr::getWIdByIconId(int icon_id) const
{
    const auto it = iconMap.constFind(icon_id);
    if (it == iconMap.constEnd()) {
        qWarning() << "WindowMgr::getWIdByIconId there is no icon_id:" << icon_id;
        // No stored window has id 0, so callers can take it as "no window"; WindowView::popupOwner
        // does.
        return 0;
    }
    return it->owner_id;
}

int WindowMgr::getWindowIdBySensorId(int sensor_id) const
{
    // The first match in ascending window id wins when several windows list the sensor. The 0 for
    // "none" is what actorMembers tests.
    for (const WindowWinStruct &w : windowMap) {
        if (w.sensors.contains(sensor_id))
            return w.w_id;
    }
    return 0;
}

int WindowMgr::getWindowOpenPercent(int w_id) const
{
    const auto it = windowMap.constFind(w_id);
    if (it == windowMap.constEnd()) {
        qWarning() << "WindowMgr::getWindowOpenPercent there is no w_id:" << w_id;
        // The result alone does not tell an unknown window from one at 0 percent; only the warning
        // does.
        return 0;
    }
    return it->open_percent;
}

// No signal is emitted here, so whoever calls this also has to see to the views that show these
// records.
void WindowMgr::clear()
{
    windowMap.clear();
    iconMap.clear();
    windowGroupMap.clear();
    motorMap.clear();
    motorGroupMap.clear();
    sensorMap.clear();
}

// nullopt stands for a kind, text or id that is not held here, and differs from a stored name that
// is empty. Unlike the get...NameById functions, this one logs nothing and gives no placeholder.
std::optional<QString> WindowMgr::actorText(PanelActorTypes type, Text what, int id) const
{
    switch (type) {
    case ActorLogicWindow:
    case ActorWindow:
        // contains() has to come first: value() on an unknown id returns a default record, whose
        // empty name would pass for an answer.
        if (what == Text::Name && windowMap.contains(id))
            return windowMap.value(id).name;
        break;
    case ActorWindowMotor:
        // A motor has two texts: its own name, and as OwnerName the name of the first window that
        // uses it. A motor no window uses ends at nullopt.
        if (what == Text::OwnerName) {
            for (const WindowWinStruct &w : windowMap) {
                if (w.wm_id == id)
                    return w.name;
            }
        } else if (what == Text::Name && motorMap.contains(id)) {
            return motorMap.value(id).name;
        }
        break;
    case ActorWindowMotorGroup:
        if (what == Text::Name && motorGroupMap.contains(id))
            return motorGroupMap.value(id).name;
        break;
    case ActorWindowGroup:
        if (what == Text::Name && windowGroupMap.contains(id))
            return windowGroupMap.value(id).name;
        break;
    case ActorWindowSensor:
        if (what == Text::Name && sensorMap.contains(id))
            return sensorMap.value(id).name;
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The records come in ascending id order, as QMap iterates. A kind not handled here gives an empty
// list.
QList<ActorRecord> WindowMgr::actorRecords(PanelActorTypes type) const
{
    QList<ActorRecord> records;
    auto add = [&records](int id, const QString &name) {
        ActorRecord r;
        r.id = id;
        r.name = name;
        records.append(r);
    };
    switch (type) {
    case ActorLogicWindow:
    case ActorWindow:
        for (const WindowWinStruct &w : windowMap)
            add(w.w_id, w.name);
        break;
    case ActorWindowMotor:
        for (const WindowMotorStruct &m : motorMap)
            add(m.wm_id, m.name);
        break;
    case ActorWindowMotorGroup:
        for (const WindowMotorGroupStruct &g : motorGroupMap)
            add(g.wmg_id, g.name);
        break;
    case ActorWindowGroup:
        for (const WindowGroupStruct &g : windowGroupMap)
            add(g.wg_id, g.name);
        break;
    case ActorWindowSensor:
        for (const WindowSensorStruct &s : sensorMap)
            add(s.ws_id, s.name);
        break;
    default:
        break;
    }
    return records;
}

// The result maps the kind of each related actor to its ids. A window with j_id 4 and wm_id 0
// gives a single entry, ActorJalo with the list {4}.
QMap<int, QList<int>> WindowMgr::actorMembers(PanelActorTypes type, int id) const
{
    QMap<int, QList<int>> members;
    if (type == ActorWindow && windowMap.contains(id)) {
        // In a const method QMap's operator[] returns a copy and inserts nothing; binding it to a
        // const reference keeps the copy alive to the end of the block.
        const WindowWinStruct &w = windowMap[id];
        if (w.j_id)
            members.insert(ActorJalo, {w.j_id});
        if (w.wm_id)
            members.insert(ActorWindowMotor, {w.wm_id});
    } else if (type == ActorWindowGroup && windowGroupMap.contains(id)) {
        const WindowGroupStruct &g = windowGroupMap[id];
        if (g.jg_id)
            members.insert(ActorJaloGroup, {g.jg_id});
        if (g.wmg_id)
            members.insert(ActorWindowMotorGroup, {g.wmg_id});
    } else if (type == ActorWindowMotorGroup && motorGroupMap.contains(id)) {
        members.insert(ActorWindowMotor, motorGroupMap[id].members);
    } else if (type == ActorWindowSensor) {
        // Here the relation runs the other way: a sensor yields the window that lists it.
        if (const int w_id = getWindowIdBySensorId(id))
            members.insert(ActorWindow, {w_id});
    }
    return members;
}

QList<IconDataStruct> WindowMgr::actorIcons(PanelActorTypes type) const
{
    // Icons belong to ActorWindow alone; ActorLogicWindow shares the names and records above but
    // has no placements.
    return type == ActorWindow ? iconMap.values() : QList<IconDataStruct>();
}

QGraphicsItem *WindowMgr::createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                         std::function<void(int)> *setState) const
{
    if (type != ActorWindow)
        return nullptr;
    // The item is created without a parent, so the caller takes it over and has to place or delete
    // it.
    auto *item = new WindowItem(icon.owner_id, icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
    item->setControlEnabled(false);
    item->setStatus(0);
    // The caller may pass null when the state will not change. The function handed out holds a
    // plain pointer to the item and must not be called after the item is deleted.
    if (setState)
        *setState = [item](int state) { item->setStatus(state); };
    return item;
}
