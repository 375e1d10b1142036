#pragma once

#include "sensors/status-sensor-mgr.h"

// Light-level (dusk) sensors: the status is the level 0, 1 or 2.
class LightSensorMgr : public StatusSensorMgr
{
    Q_OBJECT

public:
    explicit LightSensorMgr(QObject *parent);
};
