/*
 * Draws the valves stored in HrvMgr as items on the floor pictures and keeps them in step with it.
 * A build loads the pictures, removes the old items and places one item per icon; later updates
 * only change the state and opening of items already placed. The view reads HrvMgr's maps
 * directly, so the manager has to take in a document before the matching slot here runs.
 */
#include "heating/hrv-view.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/hrv-item.h"
#include "heating/hrv-mgr.h"
#include "heating/room-mgr.h"

#include <QDebug>

namespace {
// Above the floor picture, below the room temperature icons.
const qreal hrvZ = 1.6;
// States run from 0 to 2, so each icon needs three pictures.
const int hrvStates = 3;
} // namespace

HrvView::HrvView(MainView *, RoomMgr *roomMgr, HrvMgr *hrvMgr, QObject *parent)
    : QObject(parent)
    , roomMgr(roomMgr)
    , hrvMgr(hrvMgr)
{
}

// The items are not QObject children of the view, so they have to be deleted explicitly.
HrvView::~HrvView()
{
    clear();
}

// An unknown icon_id gives a default entry with an empty QPointer, hence null.
HrvItem *HrvView::iconItem(int icon_id) const
{
    return hrvItems.value(icon_id).item.data();
}

void HrvView::loadHrvPixmap()
{
    for (const IconDataStruct &icon : qAsConst(hrvMgr->hrvIconMap)) {
        for (int state = 0; state < hrvStates; ++state) {
            const QString key = Helper::iconKey(IconHrv, icon.eid, state, icon.scale_x, icon.scale_y);
            Helper::pixToDict(key + QStringLiteral(".png"), key);
        }
    }
}

void HrvView::settingsHrvsReady()
{
    loadHrvPixmap();
    // Without this, the inserts below would overwrite the old entries and leave their items on the
    // floors with nothing tracking them.
    clear();
    FloorMgr *floorMgr = roomMgr ? roomMgr->getFloorMgr() : nullptr;
    for (const IconDataStruct &icon : qAsConst(hrvMgr->hrvIconMap)) {
        // An icon of an unknown valve is skipped; the others are still placed.
        const HrvDataStruct *hrv = hrvMgr->getHrvStruct(icon.owner_id);
        if (!hrv)
            continue;
        // With no floor model every icon ends in the warning below and nothing is placed.
        QGraphicsItem *floor = floorMgr ? floorMgr->getMainViewFloorItem(icon.f_id) : nullptr;
        if (!floor) {
            qWarning() << "HrvView::settingsHrvsReady no floor picture f_id:" << icon.f_id << " icon_id:" << icon.icon_id;
            continue;
        }
        auto *item = new HrvItem(floor, icon.eid, icon.scale_x, icon.scale_y);
        item->setValve(hrv->valve);
        item->setPos(icon.x, icon.y);
        item->setRotation(icon.angle);
        item->setZValue(hrvZ);
        item->setStatus(hrv->graphState);
        hrvItems.insert(icon.icon_id, {icon.owner_id, icon.icon_id, item});
    }
}

void HrvView::settingsHrvsUpdated()
{
    for (const HrvDataStruct &h : qAsConst(hrvMgr->hrvMap))
        updateHrvState(h.room_id, h.hrv_id, h.graphState, h.valve);
}

void HrvView::updateHrvState(int room_id, int hrv_id, int state, int valve)
{
    Q_UNUSED(room_id)
    for (const HrvViewStruct &entry : qAsConst(hrvItems)) {
        // The loop goes on after a match because one valve can have several icons. The pointer
        // test skips an item that was already destroyed elsewhere.
        if (entry.hrv_id == hrv_id && entry.item) {
            entry.item->setStatus(state);
            entry.item->setValve(valve);
        }
    }
}

void HrvView::clear()
{
    // The QPointer is null for an item that is already gone, and deleting null does nothing, so no
    // item is deleted twice.
    for (const HrvViewStruct &entry : qAsConst(hrvItems))
        delete entry.item.data();
    hrvItems.clear();
}
