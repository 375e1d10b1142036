#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

class MainView;
class HeatZoneItem;
class HeatZoneMgr;
class RoomMgr;

// One placed heat-zone icon.
struct HeatZoneViewStruct
{
    int hz_id = 0;
    int icon_id = 0;
    QPointer<HeatZoneItem> item;
};

// The heat-zone layer of the main floor plan: one HeatZoneItem per zone icon
// on its floor's picture, showing the zone's state (0..3). Icons take no input.
class HeatZoneView : public QObject
{
    Q_OBJECT

public:
    // The icons hang on the main view's floor pictures, reached through the rooms' floor model.
    HeatZoneView(MainView *mainView, RoomMgr *roomMgr, HeatZoneMgr *heatZoneMgr, QObject *parent = nullptr);
    ~HeatZoneView() override;

    HeatZoneItem *iconItem(int icon_id) const;
    int iconCount() const { return heatZoneItems.size(); }

public slots:
    // Build of a first transfer; a second build leaves one icon per placement.
    void settingsHeatZonesReady();
    void settingsHeatZonesUpdated();
    // Every icon of the zone follows.
    void updateHeatZoneState(int hz_id, int state);
    void loadHeatZonePixmap();
    // Another installation: the icons go before their floors do.
    void clear();

private:
    RoomMgr *roomMgr;
    HeatZoneMgr *heatZoneMgr;
    QMap<int, HeatZoneViewStruct> heatZoneItems;
};
