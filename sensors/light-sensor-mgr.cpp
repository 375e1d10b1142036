/*
 * Configures the shared status-sensor model for dusk sensors through constructor arguments, adding
 * no further behaviour.
 */
#include "sensors/light-sensor-mgr.h"

#include "core/actor-types.h"

LightSensorMgr::LightSensorMgr(QObject *parent)
    : StatusSensorMgr(parent, {"LightSensorMgr", "Light", "ls_id", "lightSensorConfig", "lightSensorUpdate",
                               "updateLightSensorLevel", ActorDuskSensor, true, false})
{
}
