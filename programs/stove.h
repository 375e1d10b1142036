#pragma once

#include <QObject>

class DialAskedStyle;
class DialOffsetStyle;
class RoomMgr;
class SegmentAskedTemp;
class TempRoomGraph;

namespace Ui {
class MainWindow;
}

// The upper half of the heating page: one room's asked temperature and
// offset on two dials with their buttons, three read-outs and the room's
// picture. It reads the rooms model. An asked temperature is a program
// segment's, and the page asks for it through the one state that the room
// popup shares (SegmentAskedTemp): the dial shows what was sent last for the
// segment shown, wherever it was sent from, and the next tap steps from it.
class Stove : public QObject
{
    Q_OBJECT

public:
    Stove(QObject *parent, Ui::MainWindow *ui, RoomMgr *roomMgr, TempRoomGraph *roomGraph,
          SegmentAskedTemp *askedTemp);
    ~Stove() override;

    int currentRoom() const { return currentRoomId; }

signals:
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
    SegmentAskedTemp *askedTemp;
    DialOffsetStyle *offsetStyle = nullptr;
    DialAskedStyle *askedStyle = nullptr;
    int currentRoomId = 0;
};
