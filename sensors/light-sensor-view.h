/*
 * Declares the plan layer for light sensors, whose behaviour comes from StatusSensorView.
 */
#pragma once

#include "sensors/status-sensor-view.h"

class LightSensorView : public StatusSensorView
{
    Q_OBJECT

public:
    LightSensorView(MainView *mainView, StatusSensorMgr *lightSensorMgr, QObject *parent = nullptr);
};
