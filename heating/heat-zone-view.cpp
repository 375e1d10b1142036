/*
 * Places a picture for each heat-zone icon on its floor and keeps the picture's state in step with
 * the zone. A build loads the pixmaps, removes the earlier items and creates new ones from the
 * manager's maps, so the manager must have read its config first. Later changes touch existing
 * items only, found by zone id, because one zone may own several icons.
 */
#include "heating/heat-zone-view.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/heat-zone-item.h"
#include "heating/heat-zone-mgr.h"
#include "heating/room-mgr.h"

#include <QDebug>

namespace {
// Above the floor picture, below the room temperature icons.
const qreal heatZoneZ = 1.6;
const int heatZoneStates = 4;
} // namespace

HeatZoneView::HeatZoneView(MainView *, RoomMgr *roomMgr, HeatZoneMgr *heatZoneMgr, QObject *parent)
    : QObject(parent)
    , roomMgr(roomMgr)
    , heatZoneMgr(heatZoneMgr)
{
}

HeatZoneView::~HeatZoneView()
{
    clear();
}

HeatZoneItem *HeatZoneView::iconItem(int icon_id) const
{
    // Null for an unknown icon id, and also once the item itself has been destroyed.
    return heatZoneItems.value(icon_id).item.data();
}

void HeatZoneView::loadHeatZonePixmap()
{
    for (const IconDataStruct &icon : qAsConst(heatZoneMgr->heatZoneIconMap)) {
        for (int state = 0; state < heatZoneStates; ++state) {
            // The scale is part of the key, so the same picture at two scales takes two sets of
            // four pixmaps, states 0 to 3.
            const QString key = Helper::iconKey(IconHeatZone, icon.eid, state, icon.scale_x, icon.scale_y);
            Helper::pixToDict(key + QStringLiteral(".png"), key);
        }
    }
}

void HeatZoneView::settingsHeatZonesReady()
{
    loadHeatZonePixmap();
    // Must come before the inserts: insert() under an icon id already present would drop the
    // pointer to the old item and leave that item on the floor.
    clear();
    qDebug() << "HeatZoneView::settingsHeatZonesReady icons:" << heatZoneMgr->heatZoneIconMap.size();
    FloorMgr *floorMgr = roomMgr ? roomMgr->getFloorMgr() : nullptr;
    for (const IconDataStruct &icon : qAsConst(heatZoneMgr->heatZoneIconMap)) {
        // An icon of an unknown zone is skipped; the others are still placed.
        const HeatZoneStruct *zone = heatZoneMgr->getHeatZoneStruct(icon.owner_id);
        if (!zone)
            continue;
        QGraphicsItem *floor = floorMgr ? floorMgr->getMainViewFloorItem(icon.f_id) : nullptr;
        if (!floor) {
            qWarning() << "HeatZoneView::settingsHeatZonesReady no floor picture f_id:" << icon.f_id
                       << " icon_id:" << icon.icon_id;
            continue;
        }
        auto *item = new HeatZoneItem(floor, icon.eid, icon.scale_x, icon.scale_y);
        item->setPos(icon.x, icon.y);
        item->setRotation(icon.angle);
        item->setZValue(heatZoneZ);
        item->setStatus(zone->graphState);
        heatZoneItems.insert(icon.icon_id, {icon.owner_id, icon.icon_id, item});
    }
}

void HeatZoneView::settingsHeatZonesUpdated()
{
    for (const HeatZoneStruct &z : qAsConst(heatZoneMgr->heatZoneMap))
        updateHeatZoneState(z.hz_id, z.graphState);
}

void HeatZoneView::updateHeatZoneState(int hz_id, int state)
{
    for (const HeatZoneViewStruct &entry : qAsConst(heatZoneItems)) {
        if (entry.hz_id == hz_id && entry.item)
            entry.item->setStatus(state);
    }
}

void HeatZoneView::clear()
{
    // If a floor has already taken its items with it, the QPointer is null and delete does
    // nothing.
    for (const HeatZoneViewStruct &entry : qAsConst(heatZoneItems))
        delete entry.item.data();
    heatZoneItems.clear();
}
