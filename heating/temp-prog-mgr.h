#pragma once

#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>

// One segment of a temperature program: a span of the day with its asked
// temperature.
struct TempProgSeqStruct
{
    QTime from; // invalid when absent or malformed
    QTime to;
    int askedTemp = 0; // tenths of a degree
    int num = 0;       // key in the program; 0 is in force when a day begins
};

// One temperature program of the controller.
struct TempProgDataStruct
{
    int sp_id = 0;
    int sp_strict = 0; // nonzero: rooms may not shift it with their offset
    QMap<int, TempProgSeqStruct> programData; // by num
    QString sp_name;
    int currSpSeq = 0;  // the segment in force now
    int currSpTemp = 0; // the asked temperature in force now
};

// The controller's temperature programs and the segment each is in now.
class TempProgMgr : public QObject
{
    Q_OBJECT

public:
    explicit TempProgMgr(QObject *parent = nullptr);

    // By sp_id; records are replaced in place, look them up by id each time.
    QMap<int, TempProgDataStruct> progMap;

public slots:
    // Adds and replaces programs by id; the first after expectWholeSet
    // replaces every program.
    void settingsProgramsConfig(QDomNode node);
    void settingsProgramsUpdate(QDomNode node);
    void addProgramToMap(int sp_id, QDomNode node);
    void clearAllPrograms();
    void programChanged(QDomNode node);
    void programAdded(QDomNode node);
    void programDeleted(int sp_id);
    void updateTempProgData(int sp_id, int askedTemp, int sp_seq);
    void updateProgramSeq(int sp_id, int sp_seq, int sp_temp);
    // A new day: every program back to its segment 0.
    void resetToFirstSegments();
    // The link dropped: the configuration of the refreshing transfer that
    // follows holds the whole set, so programs it leaves out are gone.
    void expectWholeSet() { wholeSetNext = true; }

    int getAskedTempFromProg(int sp_id) const;
    int getCurrSeqFromProg(int sp_id) const;
    QString getProgramName(int sp_id) const;
    QString getProgramCN(int sp_id) const;
    int isProgramStrict(int sp_id) const;
    QList<int> getMinMaxTemp(int sp_id) const;
    // The num of the segment in force at time; in a gap between segments the
    // one that started last before it; -1 when none (unknown program, no
    // segment, or time before every segment).
    int getSeqAt(int sp_id, QTime time) const;

private:
    bool wholeSetNext = false;
};
