/*
 * Declares the status sensor manager preset for the wind family.
 */
#pragma once

#include "sensors/status-sensor-mgr.h"

class WindSensorMgr : public StatusSensorMgr
{
    Q_OBJECT

public:
    explicit WindSensorMgr(QObject *parent);
};
