/*
 * Rain variant of StatusSensorView; it adds just a constructor.
 */
#pragma once

#include "sensors/status-sensor-view.h"

class RainSensorView : public StatusSensorView
{
    Q_OBJECT

public:
    RainSensorView(MainView *mainView, StatusSensorMgr *rainSensorMgr, QObject *parent = nullptr);
};
