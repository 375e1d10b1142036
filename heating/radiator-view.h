#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

class MainView;
class RadiatorItem;
class RadiatorMgr;
class RoomMgr;

// One placed radiator icon.
struct RadiatorViewStruct
{
    int r_id = 0;
    int icon_id = 0;
    QPointer<RadiatorItem> item;
};

// The radiator layer of the main floor plan: one RadiatorItem per radiator
// icon on its floor's picture, showing the radiator's state. Icons take no input.
class RadiatorView : public QObject
{
    Q_OBJECT

public:
    // The icons hang on the main view's floor pictures, reached through the rooms' floor model.
    RadiatorView(MainView *mainView, RoomMgr *roomMgr, RadiatorMgr *radiatorMgr, QObject *parent = nullptr);
    ~RadiatorView() override;

    RadiatorItem *iconItem(int icon_id) const;
    int iconCount() const { return radiatorItems.size(); }

public slots:
    // Build of a first transfer; a second build leaves one icon per placement.
    void settingsRadiatorsReady();
    void settingsRadiatorsUpdated();
    // room_id is not looked at: every icon of the radiator follows.
    void updateRadiatorState(int room_id, int r_id, int state);
    void loadRadiatorPixmap();
    // Another installation: the icons go before their floors do.
    void clear();

private:
    RoomMgr *roomMgr;
    RadiatorMgr *radiatorMgr;
    QMap<int, RadiatorViewStruct> radiatorItems;
};
