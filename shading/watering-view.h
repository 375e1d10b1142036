#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSize>

class FloorItem;
class MainView;
class QPropertyAnimation;
class RoomMgr;
class WateringDropletItem;
class WateringItem;
class WateringLayer;
class WateringMgr;

// One placed valve icon.
struct WateringIconStruct
{
    int icon_id = 0;
    int v_id = 0;
    QPointer<WateringItem> item;
    QPointer<WateringDropletItem> droplet;
    QPropertyAnimation *turn = nullptr;
};

// The watering layer of the main floor plan: one valve icon per placement;
// a tap opens the zone popup for the valve. The droplet over a valve turns
// while the valve waters. The layer keeps the controller's day and time for
// the popup's next-watering text.
class WateringView : public QObject
{
    Q_OBJECT

public:
    WateringView(QObject *parent, MainView *mainView, WateringMgr *model, RoomMgr *roomMgr);
    ~WateringView() override;

    // Made by the first tap that opens it and kept for the run; nullptr until then.
    WateringLayer *popup() const { return wLayer; }
    const QMap<int, WateringIconStruct> &icons() const { return iconMap; }
    int currentDay() const { return presentDay; }

public slots:
    void settingsWateringReady();
    void loadPixmaps();
    void iconClicked(int icon_id);
    void setSchedule(int wz_id);
    void closeWLayer();
    void wLayerClosed(int icon_id);
    void wLayerYCord(int y);
    void layerPressed();
    void layerReleased();
    void planAdded(int w_id);
    void planModified(int w_id);
    void planDeleted(int w_id, int wz_id);
    void updateWateringState(int v_id, int state);
    void lastLogUpdate(int v_id);
    void updateTimeTick(QDateTime dateTime);
    void setDateTime(QDateTime dateTime);
    void dayShift(int presentDay);
    void setControlEnabled(bool controlEnabled);
    void floorClicked();
    int getCurrIconId() const { return currIconId; }
    // Another installation: icons and an open popup go at once.
    void clear();

signals:
    void setWateringState(int icon_id, int state);
    void planEditForZone(int wz_id);
    void changePage(int page_id, int f_id);
    void setControlEnabledSig(bool enabled);

private:
    // The valve and zone of the open popup; 0 when none is open.
    int openValve() const;
    int openZone() const;
    WateringLayer *readyPopup();
    void refreshNextWatering();
    void unlockPlan();
    void deleteIcons();

    MainView *mainView;
    WateringMgr *model;
    RoomMgr *roomMgr;
    QMap<int, WateringIconStruct> iconMap;
    WateringLayer *wLayer = nullptr;
    // The popup's size, taken from the view at the first build: it keeps it
    // however the view changes before or after it is made.
    QSize popupSize;
    QList<QMetaObject::Connection> openConnections;
    QPointer<FloorItem> lockedFloor;
    int currIconId = 0;
    QDateTime dateTime;
    int presentDay;
    bool controlEnabled = false;
};
