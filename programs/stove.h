#pragma once

#include <QObject>

class DialAskedStyle;
class DialOffsetStyle;
class RoomMgr;
class TempRoomGraph;

namespace Ui {
class MainWindow;
}

// The upper half of the heating page: one room's asked temperature and
// offset on two dials with their buttons, three read-outs and the room's
// picture. It keeps no data: it reads the rooms model, asks the controller
// for changes, and redraws when the controller confirms them.
class Stove : public QObject
{
    Q_OBJECT

public:
    Stove(QObject *parent, Ui::MainWindow *ui, RoomMgr *roomMgr, TempRoomGraph *roomGraph);
    ~Stove() override;

    int currentRoom() const { return currentRoomId; }

signals:
    void setAskedTemp(int room_id, int askedTemp, int sp_id, int sp_seq);
    // No request carries a room's offset; this only announces the wish.
    void setOffsetTemp(int room_id, int offsetTemp);

public slots:
    void showConfigForRoom(int room_id);
    void updateTemp(int room_id);
    void updateAskedTemp(int room_id, int sp_id, int sp_seq = -1);
    void updateProgramSeq(int sp_id, int sp_seq);
    void updateRoomMode(int room_id, int mode);
    void updateRadiatorState(int room_id, int radiator_id, int state);
    void updateHeatZoneState(int room_id, int hz_id, int state);
    void updateHrvState(int room_id, int hrv_id, int state);
    void updateProgram(int sp_id);
    void updateTempProgForRoom(int room_id);

    void setCurrentTempData();
    void setOffsetDial();

    void askedTempDialChanged(int value);
    void askedTempUpClicked();
    void askedTempDownClicked();
    void askedTempChange(int change);
    void offsetTempDialChanged(int value);
    void offsetTempUpClicked();
    void offsetTempDownClicked();
    void offsetTempChange(int change);

private:
    void init();
    void setStyles();
    bool showsProgram(int sp_id) const;

    Ui::MainWindow *ui;
    RoomMgr *roomMgr;
    TempRoomGraph *roomGraph;
    DialOffsetStyle *offsetStyle = nullptr;
    DialAskedStyle *askedStyle = nullptr;
    int currentRoomId = 0;
};
