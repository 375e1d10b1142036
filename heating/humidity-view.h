#pragma once

#include "floorplan/value-plate.h"

#include <QMap>
#include <QObject>

class HumidityMgr;
class MainView;

// One placed humidity icon: the sensor's picture with its value written on it.
struct HumidityViewStruct : ValuePlate
{
    int hs_id = 0;
};

// The humidity layer of the main floor plan: per sensor icon a picture with
// the value (tenths of a percent, shown divided by ten) centred on it.
class HumidityView : public QObject
{
    Q_OBJECT

public:
    HumidityView(MainView *mainView, HumidityMgr *humidityMgr, QObject *parent = nullptr);
    ~HumidityView() override;

    const HumidityViewStruct *entry(int icon_id) const;
    int iconCount() const { return humidityItems.size(); }
    // The value as the plan shows it: 455 gives "45,5" under the Polish locale.
    static QString valueText(int humidity);

public slots:
    // Build of a first transfer; a second build leaves one icon per placement.
    void settingsHumidityReady();
    void settingsHumidityUpdated();
    void updateHumidityState(int hs_id, int humidity);
    void positionHumidityText(int icon_id);
    void loadIconPixmap();
    // Another installation: the icons go before their floors do.
    void clear();

private:
    MainView *mainView;
    HumidityMgr *humidityMgr;
    QMap<int, HumidityViewStruct> humidityItems;
};
