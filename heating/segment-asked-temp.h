#pragma once

#include "core/record-answer-wait.h"
#include "core/record-state.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

class RoomMgr;

// The asked temperature of a program segment as this panel asks for it, one
// state for every control that changes it (the heating page's dial and
// arrows, the room popup's arrows) and for the program editor, whose save of
// a whole program changes the segments it sends another temperature for.
// While a change of a segment waits for its answer, the segment shows what
// was sent last, whichever request sent it, and the next step starts from
// it; RecordState judges what the controller says (the change's own answer,
// another panel's change, a transfer). Each change that nothing answers
// within the wait after it went out is given up alike wherever it was made
// (RecordAnswerWait): once none of its segment waits, the segment shows what
// the controller holds again, and gaveUp asks for the word. A program save's
// segments wait with the rest of its request, given up as one with it.
class SegmentAskedTemp : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultAnswerWaitMs = RecordState::holdMs;
    // An asked temperature lies within these, in tenths of a degree.
    static constexpr int minAsked = 50;
    static constexpr int maxAsked = 300;

    explicit SegmentAskedTemp(RoomMgr *rooms, QObject *parent = nullptr);

    // The program's own asked temperature of segment sp_seq of program sp_id
    // as the panel shows it: the latest change of it on its way, else held
    // (what the controller holds).
    int programAsked(int sp_id, int sp_seq, int held) const;
    // The same for the segment in force of room_id's program.
    int programAskedFor(int room_id) const;
    // room_id's asked temperature as shown: programAskedFor with the room's
    // offset, a strict program or open windows taken into account.
    int roomAsked(int room_id) const;
    // Steps room_id's segment in force by change from what it shows, within
    // the bounds; false when nothing is sent.
    bool step(int room_id, int change);
    // Asks for programTemp as the own asked temperature of room_id's segment
    // in force; false when nothing is sent (no such program, out of bounds).
    bool send(int room_id, int programTemp);
    // A program save of sp_id went out with these asked temperatures, by
    // segment: each one that differs from what its segment shows is a change
    // of the segment, on its way, that the save's own wait waits for with the
    // rest of the program (RecordAnswerWait::waitTogether).
    RecordAnswerWait::Recorded programSent(int sp_id, const QList<int> &askedTemps);
    // How long a change waits for its answer before it is given up.
    void setAnswerWait(int ms);
    static QString gaveUpText();

signals:
    void setAskedTemp(int room_id, int askedTemp, int sp_id, int sp_seq);
    // What segment sp_seq of sp_id shows changed without a word of the
    // controller: a change went out, or was given up.
    void shownChanged(int sp_id, int sp_seq);
    // A segment's changes nobody answered within the wait are over, and the
    // controller holds another value; the user is told.
    void gaveUp();

public slots:
    // The controller told the asked temperature of segment sp_seq of sp_id
    // (the programs model holds it now): this panel's answer, or another's
    // change.
    void told(int room_id, int sp_id, int sp_seq);
    // The controller told program sp_id whole (the programs model holds it
    // now): each of its segments is told.
    void programTold(int sp_id);

private:
    QVariantList segmentOf(int room_id) const;
    void tellSegment(int sp_id, int sp_seq, int askedTemp);

    RoomMgr *rooms;
    RecordState records;
    RecordAnswerWait *answerWait;
};
