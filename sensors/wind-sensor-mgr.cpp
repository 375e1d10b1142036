/*
 * Supplies the wind family's tags and id attribute; unknown ids in updates are not logged.
 */
#include "sensors/wind-sensor-mgr.h"

#include "core/actor-types.h"

WindSensorMgr::WindSensorMgr(QObject *parent)
    : StatusSensorMgr(parent, {"WindSensorMgr", "Wind", "ws_id", "windSensorConfig", "windSensorUpdate",
                               "updateWindSensorStatus", ActorWindSensor, false, true})
{
}
