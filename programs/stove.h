#pragma once

#include "core/record-state.h"

#include <QObject>
#include <QVariantList>

class DialAskedStyle;
class QTimer;
class DialOffsetStyle;
class RoomMgr;
class TempRoomGraph;

namespace Ui {
class MainWindow;
}

// The upper half of the heating page: one room's asked temperature and
// offset on two dials with their buttons, three read-outs and the room's
// picture. It reads the rooms model and asks the controller for changes.
// An asked temperature is a program segment's: while this page's change of
// the segment shown waits for its answer, the dial shows what was sent and
// the next tap steps from it (RecordState judges the answers); an answer
// nobody gives within the wait is given up with a word, and the dial shows
// what the controller holds again.
class Stove : public QObject
{
    Q_OBJECT

public:
    Stove(QObject *parent, Ui::MainWindow *ui, RoomMgr *roomMgr, TempRoomGraph *roomGraph);
    ~Stove() override;

    int currentRoom() const { return currentRoomId; }
    // How long a change of the asked temperature waits for its answer.
    void setAnswerWait(int ms);
    static constexpr int defaultAnswerWaitMs = RecordState::holdMs;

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
    // The shown room's program segment, the record its asked temperature is.
    QVariantList segmentKey() const;
    // The program's own asked temperature the page stands on: its change on
    // its way, else what the controller holds.
    int programAsked() const;
    // The room's asked temperature as the page shows it.
    int shownAsked() const;
    void sendAsked(int programTemp);
    void giveUpUnanswered();

    Ui::MainWindow *ui;
    RoomMgr *roomMgr;
    TempRoomGraph *roomGraph;
    DialOffsetStyle *offsetStyle = nullptr;
    DialAskedStyle *askedStyle = nullptr;
    int currentRoomId = 0;
    RecordState records;
    QTimer *answerWait = nullptr;
    QList<QVariantList> sentKeys;
};
