#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

class MainView;
class HrvItem;
class HrvMgr;
class RoomMgr;

// One placed HRV icon.
struct HrvViewStruct
{
    int hrv_id = 0;
    int icon_id = 0;
    QPointer<HrvItem> item;
};

// The HRV layer of the main floor plan: one HrvItem per valve icon on its
// floor's picture, showing the valve's state and opening. Icons take no input.
class HrvView : public QObject
{
    Q_OBJECT

public:
    // The icons hang on the main view's floor pictures, reached through the rooms' floor model.
    HrvView(MainView *mainView, RoomMgr *roomMgr, HrvMgr *hrvMgr, QObject *parent = nullptr);
    ~HrvView() override;

    HrvItem *iconItem(int icon_id) const;
    int iconCount() const { return hrvItems.size(); }

public slots:
    // Build of a first transfer; a second build leaves one icon per placement.
    void settingsHrvsReady();
    void settingsHrvsUpdated();
    // room_id is not looked at: every icon of the valve follows.
    void updateHrvState(int room_id, int hrv_id, int state, int valve);
    void loadHrvPixmap();
    // Another installation: the icons go before their floors do.
    void clear();

private:
    RoomMgr *roomMgr;
    HrvMgr *hrvMgr;
    QMap<int, HrvViewStruct> hrvItems;
};
