/*
 * Configures the shared status-sensor layer with the light icon kind, the count 3 and a factory
 * building each LightItem on its floor.
 */
#include "sensors/light-sensor-view.h"

#include "core/icon-types.h"
#include "floorplan/light-item.h"

LightSensorView::LightSensorView(MainView *mainView, StatusSensorMgr *lightSensorMgr, QObject *parent)
    : StatusSensorView(mainView, lightSensorMgr, IconLightSensor, 3,
                       [](QGraphicsItem *floor, int eid, int sx, int sy) { return new LightItem(floor, eid, sx, sy); },
                       parent)
{
}
