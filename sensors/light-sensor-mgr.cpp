#include "sensors/light-sensor-mgr.h"

#include "core/actor-types.h"

LightSensorMgr::LightSensorMgr(QObject *parent)
    : StatusSensorMgr(parent, {"LightSensorMgr", "ls_id", "lightSensorConfig", "lightSensorUpdate",
                               "updateLightSensorLevel", ActorDuskSensor, true})
{
}
