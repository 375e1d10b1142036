/*
 * Sets up the status sensor layer for wind, with two states and a WindItem made for each icon.
 */
#include "sensors/wind-sensor-view.h"

#include "core/icon-types.h"
#include "floorplan/wind-item.h"

WindSensorView::WindSensorView(MainView *mainView, StatusSensorMgr *windSensorMgr, QObject *parent)
    : StatusSensorView(mainView, windSensorMgr, IconWind, 2,
                       [](QGraphicsItem *floor, int eid, int sx, int sy) { return new WindItem(floor, eid, sx, sy); },
                       parent)
{
}
