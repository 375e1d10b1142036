#pragma once

#include "floorplan/value-plate.h"

#include <QMap>
#include <QObject>

class MainView;
class TempSensorMgr;

// One placed temperature icon: the sensor's picture with the value on it.
struct TempSensorIconStruct : ValuePlate
{
    int sensor_id = 0;
};

// The temperature sensors' layer of the main plan: per icon a picture with
// the measured value (tenths of a degree, shown divided by ten, no unit).
class TempSensorView : public QObject
{
    Q_OBJECT

public:
    TempSensorView(MainView *mainView, TempSensorMgr *tempSensorMgr, QObject *parent = nullptr);
    ~TempSensorView() override;

    const TempSensorIconStruct *entry(int icon_id) const;
    int iconCount() const { return sensorItems.size(); }
    // 215 gives "21,5" under the Polish locale.
    static QString valueText(int temp);

public slots:
    // Build of a first transfer; a second build leaves one icon per placement.
    void settingsTempSensorsReady();
    void settingsTempSensorsUpdated();
    void updateTempSensorState(int sensor_id, int temp);
    void loadTempSensorPixmap();
    void positionTempSensorText(int icon_id);
    void updateTempSensorIcon(int icon_id, int temp);
    void clear();

private:
    MainView *mainView;
    TempSensorMgr *tempSensorMgr;
    QMap<int, TempSensorIconStruct> sensorItems;
};
