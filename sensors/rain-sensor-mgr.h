/*
 * Rain variant of StatusSensorMgr; only the constructor is its own.
 */
#pragma once

#include "sensors/status-sensor-mgr.h"

class RainSensorMgr : public StatusSensorMgr
{
    Q_OBJECT

public:
    explicit RainSensorMgr(QObject *parent);
};
