/*
 * Draws the radiators of RadiatorMgr as items on the floor pictures. A build loads the pictures,
 * drops the old items and makes one item for each icon whose radiator and floor are both known.
 * Later state changes do not rebuild anything: they walk the placed items and set the status of
 * those that belong to the radiator.
 */
#include "heating/radiator-view.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/radiator-item.h"
#include "heating/radiator-mgr.h"
#include "heating/room-mgr.h"

#include <QDebug>

namespace {
// Above the floor picture, below the room temperature icons.
const qreal radiatorZ = 1.6;
// One picture for each graphState, 0 to 2.
const int radiatorStates = 3;
} // namespace

RadiatorView::RadiatorView(MainView *, RoomMgr *roomMgr, RadiatorMgr *radiatorMgr, QObject *parent)
    : QObject(parent)
    , roomMgr(roomMgr)
    , radiatorMgr(radiatorMgr)
{
}

RadiatorView::~RadiatorView()
{
    clear();
}

// An unknown icon_id gives a default entry, whose empty QPointer turns into nullptr.
RadiatorItem *RadiatorView::iconItem(int icon_id) const
{
    return radiatorItems.value(icon_id).item.data();
}

void RadiatorView::loadRadiatorPixmap()
{
    for (const IconDataStruct &icon : qAsConst(radiatorMgr->radiatorIconMap)) {
        for (int state = 0; state < radiatorStates; ++state) {
            // The scale is part of the key, so one picture at two sizes takes two entries; the key
            // with .png added is also the file name.
            const QString key = Helper::iconKey(IconRadiator, icon.eid, state, icon.scale_x, icon.scale_y);
            Helper::pixToDict(key + QStringLiteral(".png"), key);
        }
    }
}

void RadiatorView::settingsRadiatorsReady()
{
    loadRadiatorPixmap();
    clear();
    FloorMgr *floorMgr = roomMgr ? roomMgr->getFloorMgr() : nullptr;
    for (const IconDataStruct &icon : qAsConst(radiatorMgr->radiatorIconMap)) {
        // An icon of an unknown radiator is skipped; the others are still placed.
        const RadiatorRadStruct *radiator = radiatorMgr->getRadiatorStruct(icon.owner_id);
        if (!radiator)
            continue;
        QGraphicsItem *floor = floorMgr ? floorMgr->getMainViewFloorItem(icon.f_id) : nullptr;
        if (!floor) {
            qWarning() << "RadiatorView::settingsRadiatorsReady no floor picture f_id:" << icon.f_id
                       << " icon_id:" << icon.icon_id;
            continue;
        }
        auto *item = new RadiatorItem(floor, icon.eid, icon.scale_x, icon.scale_y);
        item->setPos(icon.x, icon.y);
        item->setRotation(icon.angle);
        item->setZValue(radiatorZ);
        item->setStatus(radiator->graphState);
        radiatorItems.insert(icon.icon_id, {icon.owner_id, icon.icon_id, item});
    }
}

// Pushes the states held by the model, so the model must have read its update element before this
// runs.
void RadiatorView::settingsRadiatorsUpdated()
{
    for (const RadiatorRadStruct &r : qAsConst(radiatorMgr->radiatorMap))
        updateRadiatorState(r.room_id, r.r_id, r.graphState);
}

void RadiatorView::updateRadiatorState(int room_id, int r_id, int state)
{
    Q_UNUSED(room_id)
    for (const RadiatorViewStruct &entry : qAsConst(radiatorItems)) {
        // The map is keyed by icon, so the search goes on after a match: if radiator 7 has icons 3
        // and 9, both change. The item is null once its floor has deleted it.
        if (entry.r_id == r_id && entry.item)
            entry.item->setStatus(state);
    }
}

void RadiatorView::clear()
{
    // The items are children of floor items, which delete them when they go themselves. The
    // QPointer is null by then and deleting null does nothing, so no item is deleted twice.
    for (const RadiatorViewStruct &entry : qAsConst(radiatorItems))
        delete entry.item.data();
    radiatorItems.clear();
}
