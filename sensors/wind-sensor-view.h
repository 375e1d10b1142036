/*
 * Declares the status sensor layer preset for wind icons.
 */
#pragma once

#include "sensors/status-sensor-view.h"

class WindSensorView : public StatusSensorView
{
    Q_OBJECT

public:
    WindSensorView(MainView *mainView, StatusSensorMgr *windSensorMgr, QObject *parent = nullptr);
};
