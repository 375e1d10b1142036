/*
 * Tracks temperature changes on their way to the controller, keyed by the pair of sp_id and
 * sp_seq. A change enters through step and send, or through programSent for a saved program; it is
 * recorded in answerWait first and announced by shownChanged after. Reads lay the recorded changes
 * over the value the models hold. Answers come back through told and programTold, which take the
 * temperature from TempProgMgr, so that model has to be updated before these slots run.
 */
#include "heating/segment-asked-temp.h"

#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"

#include <QDebug>

namespace {
// One kind serves both single steps and program saves, so changes from either meet in the same
// state of a segment.
const QString askedKind = QStringLiteral("setAskedTemp");
const QString askedField = QStringLiteral("askedTemp");
} // namespace

// The header declares records before answerWait, so records is already constructed when it is
// passed on here; keep that order.
SegmentAskedTemp::SegmentAskedTemp(RoomMgr *rooms, QObject *parent)
    : QObject(parent)
    , rooms(rooms)
    , answerWait(new RecordAnswerWait(records, this))
{
    // The confirmation carries the segment's new temperature.
    records.declare(askedKind, {askedField});
    // Given up: the segment shows what the controller holds.
    connect(answerWait, &RecordAnswerWait::gaveUp, this, [this](const QString &, const QVariantList &key, bool told) {
        // The key is read in the order segmentOf builds it: sp_id, then sp_seq. The redraw goes
        // out for any change given up, the message only when told is set.
        emit shownChanged(key.at(0).toInt(), key.at(1).toInt());
        if (told)
            emit gaveUp();
    });
}

QString SegmentAskedTemp::gaveUpText()
{
    return tr("Sterownik nie potwierdził zmiany temperatury zadanej");
}

void SegmentAskedTemp::setAnswerWait(int ms)
{
    answerWait->setWait(ms);
}

QVariantList SegmentAskedTemp::segmentOf(int room_id) const
{
    return {rooms->getSpIdForRoom(room_id), rooms->getSpSeqForRoom(room_id)};
}

int SegmentAskedTemp::programAsked(int sp_id, int sp_seq, int held) const
{
    return records.openFrom(askedKind, {sp_id, sp_seq}, held).toInt();
}

int SegmentAskedTemp::programAskedFor(int room_id) const
{
    return records.openFrom(askedKind, segmentOf(room_id), rooms->getPureAskedTempForRoom(room_id)).toInt();
}

int SegmentAskedTemp::roomAsked(int room_id) const
{
    return rooms->askedTempWith(room_id, programAskedFor(room_id));
}

// Up while the room shows less than the top, down while it shows more than
// the bottom, and never a program value outside the bounds (an offset may
// keep the room inside while the program leaves them).
bool SegmentAskedTemp::step(int room_id, int change)
{
    // This tests what the room shows, while send tests the program value. Without an offset, 295
    // shown and a change of 10 pass here, but send refuses 305, so the step is dropped and not cut
    // to 300.
    const int shown = roomAsked(room_id);
    if ((change > 0 && shown >= maxAsked) || (change < 0 && shown <= minAsked))
        return false;
    return send(room_id, programAskedFor(room_id) + change);
}

bool SegmentAskedTemp::send(int room_id, int programTemp)
{
    const QVariantList key = segmentOf(room_id);
    const int sp_id = key.at(0).toInt();
    const TempProgMgr *programs = rooms->getTempProgMgr();
    // Checked before anything is recorded, so a refused request leaves no change waiting and emits
    // no signal.
    if (!programs || !programs->progMap.contains(sp_id) || programTemp < minAsked || programTemp > maxAsked) {
        qWarning() << "SegmentAskedTemp::send refused askedTemp:" << programTemp << " room_id:" << room_id
                   << " sp_id:" << sp_id;
        return false;
    }
    const int sp_seq = key.at(1).toInt();
    // Recorded before both signals, so a slot that runs directly from either of them already reads
    // the new temperature.
    answerWait->sent(askedKind, key, {{askedField, programTemp}}, programTemp);
    emit setAskedTemp(room_id, programTemp, sp_id, sp_seq);
    emit shownChanged(sp_id, sp_seq);
    return true;
}

// A segment that the model does not hold shows no temperature: any sent
// for it is a change.
RecordAnswerWait::Recorded SegmentAskedTemp::programSent(int sp_id, const QList<int> &askedTemps)
{
    const TempProgMgr *programs = rooms->getTempProgMgr();
    if (!programs)
        return {};
    // An unknown program gives an empty map, and its segments are then compared with 0.
    const QMap<int, TempProgSeqStruct> held = programs->progMap.value(sp_id).programData;
    QList<RecordAnswerWait::Save> changes;
    // The position in the list is the sp_seq, so the list has to start at segment 0 and leave no
    // gaps.
    for (int sp_seq = 0; sp_seq < askedTemps.size(); ++sp_seq) {
        const int sent = askedTemps.at(sp_seq);
        const auto segment = held.constFind(sp_seq);
        // Compared with what is shown, not with what is held: if 200 is held and 210 is waiting,
        // sending 210 adds nothing, but sending 200 is a change.
        if (sent != programAsked(sp_id, sp_seq, segment == held.cend() ? 0 : segment->askedTemp))
            changes.append({{sp_id, sp_seq}, {{askedField, sent}}, sent});
    }
    const RecordAnswerWait::Recorded recorded = answerWait->record(askedKind, changes);
    for (const RecordAnswerWait::Save &change : qAsConst(changes))
        emit shownChanged(sp_id, change.key.at(1).toInt());
    return recorded;
}

void SegmentAskedTemp::tellSegment(int sp_id, int sp_seq, int askedTemp)
{
    records.confirmed(askedKind, {sp_id, sp_seq}, {{askedField, askedTemp}});
}

void SegmentAskedTemp::told(int room_id, int sp_id, int sp_seq)
{
    Q_UNUSED(room_id)
    const TempProgMgr *programs = rooms->getTempProgMgr();
    if (!programs)
        return;
    const auto program = programs->progMap.constFind(sp_id);
    // Without the contains test, value() would make up a segment with askedTemp 0 and that would
    // be passed on as the controller's word.
    if (program != programs->progMap.constEnd() && program->programData.contains(sp_seq))
        tellSegment(sp_id, sp_seq, program->programData.value(sp_seq).askedTemp);
}

void SegmentAskedTemp::programTold(int sp_id)
{
    const TempProgMgr *programs = rooms->getTempProgMgr();
    if (!programs)
        return;
    const auto program = programs->progMap.constFind(sp_id);
    if (program == programs->progMap.constEnd())
        return;
    for (auto segment = program->programData.cbegin(); segment != program->programData.cend(); ++segment)
        tellSegment(sp_id, segment.key(), segment->askedTemp);
}
