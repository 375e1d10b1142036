/*
 * Sets up the shared StatusSensorView for rain, with the IconRain type and a factory that makes
 * each RainItem on its floor.
 */
#include "sensors/rain-sensor-view.h"

#include "core/icon-types.h"
#include "floorplan/rain-item.h"

RainSensorView::RainSensorView(MainView *mainView, StatusSensorMgr *rainSensorMgr, QObject *parent)
    : StatusSensorView(mainView, rainSensorMgr, IconRain, 2,
                       [](QGraphicsItem *floor, int eid, int sx, int sy) { return new RainItem(floor, eid, sx, sy); },
                       parent)
{
}
