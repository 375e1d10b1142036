#pragma once

#include "sensors/status-icon-layer.h"

#include <QObject>

class MainView;
class StatusSensorMgr;

// The layer of one family of report-only sensors (wind, rain, light): one
// icon per placement showing the sensor's status by picture; no taps.
class StatusSensorView : public QObject
{
    Q_OBJECT

public:
    StatusSensorView(MainView *mainView, StatusSensorMgr *sensorMgr, IconTypes type, int stateCount,
                     StatusIconLayer::MakeItem makeItem, QObject *parent);

    const StatusIconLayer &layer() const { return icons; }

public slots:
    // Build of a first transfer; a second build leaves one icon per placement.
    void settingsSensorReady();
    // Later transfers: the stored statuses reach the icons.
    void settingsSensorUpdated();
    void sensorUpdated(int id, int status);
    void clear();

private:
    StatusSensorMgr *sensorMgr;
    StatusIconLayer icons;
};
