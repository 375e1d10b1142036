/*
 * Keeps the placed icons of one icon type, keyed by icon_id. build() turns icon records into items
 * on their floors, and setStatus() later changes the items of one owner. The floor picture is the
 * items' parent and deletes them with itself, so the guarded floor pointer tells whether an item
 * still exists.
 */
#include "sensors/status-icon-layer.h"

#include "core/helper.h"
#include "floorplan/floor-item.h"
#include "floorplan/main-view.h"
#include "floorplan/state-icon-item.h"

#include <QDebug>

namespace {
// Above the floor picture and the motion sensors.
const qreal statusIconZ = 1.6;
} // namespace

StatusIconLayer::StatusIconLayer(MainView *mainView, IconTypes type, int stateCount, MakeItem makeItem)
    : mainView(mainView)
    , type(type)
    , stateCount(stateCount)
    , makeItem(std::move(makeItem))
{
}

StatusIconLayer::~StatusIconLayer()
{
    clear();
}

void StatusIconLayer::loadPixmaps(const QMap<int, IconDataStruct> &icons) const
{
    for (const IconDataStruct &icon : icons) {
        for (int state = 0; state < stateCount; ++state) {
            // One key per state: with a stateCount of 4, each icon registers pictures for states 0
            // to 3 at its own scale.
            const QString key = Helper::iconKey(type, icon.eid, state, icon.scale_x, icon.scale_y);
            Helper::pixToDict(key + QStringLiteral(".png"), key);
        }
    }
}

void StatusIconLayer::build(const QMap<int, IconDataStruct> &icons, const StatusOf &statusOf, const char *who)
{
    // Without this, a repeated icon_id would overwrite its entry and leave the old item on the
    // floor.
    clear();
    for (const IconDataStruct &icon : icons) {
        const std::optional<int> status = statusOf(icon.owner_id);
        if (!status)
            continue;
        FloorItem *floor = mainView ? mainView->getFloorItem(icon.f_id) : nullptr;
        if (!floor) {
            qWarning() << who << "no floor picture f_id:" << icon.f_id << " icon_id:" << icon.icon_id;
            continue;
        }
        SensorIconStruct e;
        e.id = icon.owner_id;
        e.icon_id = icon.icon_id;
        e.floor = floor;
        e.item = makeItem(floor, icon.eid, icon.scale_x, icon.scale_y);
        e.item->setPos(icon.x, icon.y);
        e.item->setRotation(icon.angle);
        e.item->setZValue(statusIconZ);
        e.item->setStatus(*status);
        items.insert(e.icon_id, e);
    }
}

void StatusIconLayer::setStatus(int id, int status)
{
    // An owner may have several icons while the map is keyed by icon_id, so all entries are
    // searched.
    for (const SensorIconStruct &e : qAsConst(items)) {
        if (e.id == id && e.floor)
            e.item->setStatus(status);
    }
}

void StatusIconLayer::clear()
{
    for (const SensorIconStruct &e : qAsConst(items)) {
        // A vanished floor has already deleted its child items; deleting one again would be a
        // double delete.
        if (e.floor)
            delete e.item;
    }
    items.clear();
}

// The pointer leads into items and is valid until the next build() or clear().
const SensorIconStruct *StatusIconLayer::entry(int icon_id) const
{
    const auto it = items.constFind(icon_id);
    return it == items.constEnd() ? nullptr : &it.value();
}
