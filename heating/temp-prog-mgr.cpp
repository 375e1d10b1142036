/*
 * Reads temperature programs from XML into progMap and follows which segment each one is in. Whole
 * sets arrive through settingsProgramsConfig and settingsProgramsUpdate, single programs through
 * programAdded, programChanged and programDeleted, and small changes through updateTempProgData
 * and updateProgramSeq. The temperature in force is stored in currSpTemp beside the segments, not
 * looked up from them, so code that changes a segment or currSpSeq must keep it in step. Lookups
 * of an unknown sp_id return a neutral value and do not create a program.
 */
#include "heating/temp-prog-mgr.h"

#include "core/helper.h"
#include "core/input-bounds.h"

#include <QDebug>
#include <QDomElement>

namespace {
// Only getMinMaxTemp uses these two, as its starting values; incoming temperatures go through
// InputBounds.
const int minAskedTemp = 50;
const int maxAskedTemp = 300;
// The editor moves a segment's end by whole minutes: a day holds no more.
const int maxSegments = 24 * 60;

// An absent or unreadable number gives 0: an element without sp_id reads as id 0, and a segment
// without num as segment 0.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

QTime timeAttr(const QDomElement &e, const char *name)
{
    return Helper::timeFromText(e.attribute(QString::fromLatin1(name)), QStringLiteral("HH:mm:ss"));
}

// Leaves sp_id alone, since both callers already know it. An attribute missing from the element
// overwrites the old value too, so a change has to carry the whole header.
void readHeader(const QDomElement &e, TempProgDataStruct &program)
{
    program.sp_strict = intAttr(e, "sp_strict");
    program.sp_name = e.attribute(QStringLiteral("sp_name"));
    program.currSpTemp = InputBounds::temperature(intAttr(e, "currSpTemp"), "TempProgMgr currSpTemp");
    program.currSpSeq = intAttr(e, "currSpSeq");
}

// The segments of a program element; a later segment with the same num takes
// the place of an earlier one.
QMap<int, TempProgSeqStruct> readSegments(const QDomElement &e)
{
    QMap<int, TempProgSeqStruct> segments;
    // Without a programData child the loop ends at once and the program has no segments.
    const QDomElement programData = e.firstChildElement(QStringLiteral("programData"));
    for (QDomElement s = programData.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        TempProgSeqStruct seq;
        seq.askedTemp = InputBounds::temperature(intAttr(s, "askedTemp"), "TempProgMgr askedTemp");
        seq.from = timeAttr(s, "from");
        seq.to = timeAttr(s, "to");
        seq.num = intAttr(s, "num");
        // The limit is 24 * 60 = 1440 different nums. At the limit a repeated num still replaces
        // its segment, but the first new one ends the reading.
        if (segments.size() >= maxSegments && !segments.contains(seq.num)) {
            qWarning() << "TempProgMgr::readSegments more than" << maxSegments << "segments, the rest ignored";
            break;
        }
        segments.insert(seq.num, seq);
    }
    return segments;
}
} // namespace

TempProgMgr::TempProgMgr(QObject *parent)
    : QObject(parent)
{
}

void TempProgMgr::settingsProgramsConfig(QDomNode node)
{
    // The flag is used up by one call, so a set that comes in several parts is cleared once and
    // the later parts add to it.
    if (wholeSetNext)
        clearAllPrograms();
    wholeSetNext = false;
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        addProgramToMap(intAttr(e, "sp_id"), e);
}

void TempProgMgr::settingsProgramsUpdate(QDomNode node)
{
    // Clears even when expectWholeSet was not called; the call below uses up the flag if it was
    // set.
    clearAllPrograms();
    settingsProgramsConfig(node);
}

void TempProgMgr::addProgramToMap(int sp_id, QDomNode node)
{
    if (sp_id <= 0) {
        qWarning() << "TempProgMgr::addProgramToMap DISCARDED sp_id:" << sp_id;
        return;
    }
    const QDomElement e = node.toElement();
    // Starts from a fresh record, so nothing of an earlier program with this id survives the
    // insert.
    TempProgDataStruct program;
    program.sp_id = sp_id;
    readHeader(e, program);
    program.programData = readSegments(e);
    progMap.insert(sp_id, program);
}

void TempProgMgr::clearAllPrograms()
{
    progMap.clear();
}

void TempProgMgr::programChanged(QDomNode node)
{
    // If there is no such child, the id reads as 0, which addProgramToMap never stores, so the
    // message ends at the warning below.
    const QDomElement e = node.firstChildElement(QStringLiteral("program"));
    const int sp_id = intAttr(e, "sp_id");
    auto it = progMap.find(sp_id);
    if (it == progMap.end()) {
        qWarning() << "TempProgMgr::programChanged there is no program with id:" << sp_id;
        return;
    }
    readHeader(e, *it);
    it->programData = readSegments(e);
}

void TempProgMgr::programAdded(QDomNode node)
{
    // Takes the first child whatever its tag, unlike programChanged. A missing one gives id 0,
    // which addProgramToMap discards.
    const QDomElement e = node.firstChildElement();
    const int sp_id = intAttr(e, "sp_id");
    if (progMap.contains(sp_id)) {
        qWarning() << "TempProgMgr::programAdded program with id:" << sp_id << " already exists!";
        return;
    }
    addProgramToMap(sp_id, e);
}

void TempProgMgr::programDeleted(int sp_id)
{
    if (!progMap.remove(sp_id))
        qWarning() << "TempProgMgr::programDeleted there is no program with id:" << sp_id << " in progMap";
}

void TempProgMgr::updateTempProgData(int sp_id, int askedTemp, int sp_seq)
{
    auto it = progMap.find(sp_id);
    if (it == progMap.end()) {
        qWarning() << "TempProgMgr::updateTempProgData there is no program id:" << sp_id << " in progMap";
        return;
    }
    // A segment without times must not come into being.
    auto seq = it->programData.find(sp_seq);
    if (seq == it->programData.end()) {
        qWarning() << "TempProgMgr::updateTempProgData there is no sp_seq:" << sp_seq << "in sp_id:" << sp_id;
        return;
    }
    // Bounded before both writes, so the segment and currSpTemp get the same value. If segment 2
    // is in force and gets 215, both become 215; if segment 1 gets it, currSpTemp stays.
    askedTemp = InputBounds::temperature(askedTemp, "TempProgMgr::updateTempProgData askedTemp");
    seq->askedTemp = askedTemp;
    if (sp_seq == it->currSpSeq)
        it->currSpTemp = askedTemp;
}

void TempProgMgr::updateProgramSeq(int sp_id, int sp_seq, int sp_temp)
{
    auto it = progMap.find(sp_id);
    if (it == progMap.end()) {
        qWarning() << "TempProgMgr::updateProgramSeq there is no program id:" << sp_id << " in progMap";
        return;
    }
    // The temperature in force is the one told here, not the segment's askedTemp, and the segment
    // itself is not changed.
    it->currSpSeq = sp_seq;
    it->currSpTemp = InputBounds::temperature(sp_temp, "TempProgMgr::updateProgramSeq sp_temp");
}

void TempProgMgr::resetToFirstSegments()
{
    for (TempProgDataStruct &program : progMap) {
        // Looks for key 0, not the lowest key: a program with only segments 1 and 2 is skipped.
        const auto first = program.programData.constFind(0);
        // Without a segment 0 the program keeps its segment until the
        // controller moves it on.
        if (first == program.programData.constEnd()) {
            qWarning() << "TempProgMgr::resetToFirstSegments there is no segment 0 in sp_id:" << program.sp_id;
            continue;
        }
        program.currSpSeq = 0;
        program.currSpTemp = first->askedTemp;
    }
}

int TempProgMgr::getAskedTempFromProg(int sp_id) const
{
    const auto it = progMap.constFind(sp_id);
    if (it == progMap.constEnd()) {
        qWarning() << "TempProgMgr::getAskedTempFromProg there is no program id:" << sp_id << " in progMap";
        return 0;
    }
    return it->currSpTemp;
}

int TempProgMgr::getCurrSeqFromProg(int sp_id) const
{
    const auto it = progMap.constFind(sp_id);
    if (it == progMap.constEnd()) {
        qCritical() << "TempProgMgr::getCurrSeqFromProg there is no sp_id:" << sp_id;
        // 0 is also the number of a real segment, so a caller that must tell an unknown program
        // apart has to look in progMap.
        return 0;
    }
    return it->currSpSeq;
}

QString TempProgMgr::getProgramName(int sp_id) const
{
    const auto it = progMap.constFind(sp_id);
    if (it == progMap.constEnd()) {
        qWarning() << "TempProgMgr::getProgramName there is no program id:" << sp_id << " in progMap";
        return QString();
    }
    return it->sp_name;
}

QString TempProgMgr::getProgramCN(int sp_id) const
{
    const auto it = progMap.constFind(sp_id);
    if (it == progMap.constEnd()) {
        qWarning() << "TempProgMgr::getProgramCN there is no program id:" << sp_id << " in progMap";
        return QString();
    }
    const QString suffix = it->sp_strict ? tr(" [Niezmienny]") : QString();
    // Both arguments go in with one arg call, so a percent sign and digit inside the name are not
    // taken for a placeholder. The lowest placeholder takes the first argument: %2 is the name and
    // %3 the suffix.
    return tr("%2%3").arg(it->sp_name, suffix);
}

int TempProgMgr::isProgramStrict(int sp_id) const
{
    const auto it = progMap.constFind(sp_id);
    // An unknown program counts as not strict, without a warning.
    return it == progMap.constEnd() ? 0 : it->sp_strict;
}

QList<int> TempProgMgr::getMinMaxTemp(int sp_id) const
{
    // The limits start swapped so that the first segment can replace them. An unknown or empty
    // program returns {300, 50}, with min above max.
    int min = maxAskedTemp;
    int max = minAskedTemp;
    const auto it = progMap.constFind(sp_id);
    if (it != progMap.constEnd()) {
        for (const TempProgSeqStruct &seq : it->programData) {
            // Two separate tests, because one segment may set both: a single segment of 200 gives
            // {200, 200}.
            if (seq.askedTemp > max)
                max = seq.askedTemp;
            if (seq.askedTemp < min)
                min = seq.askedTemp;
        }
    }
    return {min, max};
}

int TempProgMgr::getSeqAt(int sp_id, QTime time) const
{
    const auto it = progMap.constFind(sp_id);
    if (it == progMap.constEnd() || !time.isValid())
        return -1;
    int found = -1;
    QTime foundFrom;
    for (const TempProgSeqStruct &seq : it->programData) {
        if (!seq.from.isValid() || seq.from > time)
            continue;
        // A span includes its start but not its end. One from 22:00 to 00:00 does not match here
        // at 23:00, since 00:00 is not later; it is found below as the latest one started.
        if (seq.to.isValid() && seq.to > time)
            return seq.num;
        // Ended before time: a gap after it belongs to the latest such one.
        if (found < 0 || seq.from > foundFrom) {
            // With spans 00:00 to 06:00 and 08:00 to 22:00, 07:00 gives the first and 23:00 the
            // second. For equal starts the lower num stays, as the map runs by num.
            found = seq.num;
            foundFrom = seq.from;
        }
    }
    return found;
}
