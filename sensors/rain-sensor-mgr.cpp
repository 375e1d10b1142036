/*
 * Feeds the rain sensors' tags, id attribute and actor kind to the shared StatusSensorMgr.
 */
#include "sensors/rain-sensor-mgr.h"

#include "core/actor-types.h"

RainSensorMgr::RainSensorMgr(QObject *parent)
    : StatusSensorMgr(parent, {"RainSensorMgr", "Rain", "rs_id", "rainSensorConfig", "rainSensorUpdate",
                               "updateRainSensorStatus", ActorRainSensor, true, false})
{
}
