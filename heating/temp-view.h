#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>

class MainView;
class RoomMgr;
class RoomTempItem;
class SegmentAskedTemp;
class TempProgMgr;
class TempRoomInfo;

// The heating layer of the main floor plan: one RoomTempItem per room
// temperature icon on its floor's picture; a tap opens the room's popup.
// While the popup is open (or still fading out) the layer's icons are off
// and it asks the other layers to switch theirs off too.
class TempView : public QObject
{
    Q_OBJECT

public:
    struct RoomTempViewStruct
    {
        int room_id = 0;
        int f_id = 0;
        int icon_id = 0;
        int eid = 0;
        RoomTempItem *item = nullptr;
    };

    TempView(QObject *parent, MainView *mainView, RoomMgr *roomMgr, TempProgMgr *programs,
             SegmentAskedTemp *askedTemp);
    ~TempView() override;

    TempRoomInfo *roomInfo() const { return info; }
    RoomTempItem *iconItem(int icon_id) const;
    int iconCount() const { return roomTempItems.size(); }

public slots:
    void settingsRoomsReady();
    void settingsRoomsUpdated();
    // Another installation: icons and an open popup go at once.
    void clear();
    void updateTemp(int room_id);
    void updateTempMode(int room_id);
    void updateProgram(int sp_id);
    void updateTempProgForRoom(int room_id);
    void updateAskedTemp(int room_id, int sp_id);
    void updateProgramSeq(int sp_id);
    void tempHistoryUpdated(int room_id);
    void setDateTime(QDateTime dateTime);
    void updateTimeTick(QDateTime dateTime);
    void dayShift(int dayOfWeek);
    void setControlEnabled(bool controlEnabled);
    void floorClicked();
    void closeAllViews();
    int getCurrIconId() const { return currIconId; }
    void openView(int icon_id);

signals:
    void tempConfigForRoom(int room_id);
    void editProgram(int sp_id, int back_to_page);
    void setControlEnabledSig(bool enabled);

private slots:
    void viewClosed();

private:
    void takePopupSize();
    void createRoomInfo();
    void redrawRoomInfo();
    void showContent(int mode, const char *warning);
    bool popupShowsRoom(int room_id) const;
    void deleteIcons();
    void iconsShowAsked(int room_id);
    void programRoomsShowAsked(int sp_id);
    QList<RoomTempItem *> itemsOf(int room_id) const;

    MainView *mainView;
    RoomMgr *roomMgr;
    TempProgMgr *programs;
    SegmentAskedTemp *askedTemp;
    TempRoomInfo *info = nullptr;
    QSize popupSize; // invalid until the first build
    QMap<int, RoomTempViewStruct> roomTempItems;
    // The icons of each room, in ascending icon_id: every update looks here.
    QHash<int, QList<int>> iconsByRoom;
    QList<QMetaObject::Connection> floorConnections;
    QDateTime dateTime;
    int currIconId = 0;
    bool controlEnabled = true;
};
