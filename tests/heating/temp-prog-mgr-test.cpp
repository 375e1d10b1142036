/*
 * Checks how TempProgMgr stores temperature programs and answers for them: which program and
 * segment are in force, what temperature is asked, and which segment covers a given time. Programs
 * come in as XML, as a configuration that merges by id, an update that replaces the whole set, or
 * single added, changed and deleted notices. A program holds numbered segments plus a current
 * segment and a current asked temperature of its own. Several tests turn on that split, because
 * the program's current value can differ from the one stored in the segment.
 */
#include "common/test-registry.h"
#include "heating/temp-prog-mgr.h"
#include "tests/heating/heating-fixture.h"

#include <QTest>

using HeatingFixture::element;
using HeatingFixture::programXml;

namespace {
// Wraps program elements in a root whose tag decides which kind of document it is. Both values go
// into one arg() call, so a percent sign inside the body is not taken for a placeholder.
QDomElement programs(const QString &body, const char *tag = "programsTempConfig")
{
    return element(QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(tag), body));
}

// Segments are separated by semicolons, each written as number/from/to/asked temperature. The
// first one, for example, is segment 0, from midnight to 08:00, at 180.
const QString threeSegments = QStringLiteral("0/00:00:00/08:00:00/180;1/08:00:00/16:00:00/210;"
                                             "2/16:00:00/23:59:59/215");
} // namespace

class TempProgMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void configurationAddsAndReplaces()
    {
        TempProgMgr mgr;
        mgr.settingsProgramsConfig(programs(programXml(3, 0, "Pierwszy", 1, 210, threeSegments)
                                            + programXml(3, 1, "Drugi", 0, 180, "0/00:00:00/23:59:59/190")
                                            + programXml(5, 0, "Bez", 0, 0, QString())
                                            + programXml(0, 0, "Zero", 0, 0, QString())));
        // Id 0 is not accepted, and the two entries for id 3 end up as one.
        QCOMPARE(mgr.progMap.keys(), (QList<int>{3, 5}));
        QCOMPARE(mgr.getProgramName(3), QStringLiteral("Drugi"));
        // The strict flag, 1 in the second entry, adds the suffix to the display name; program 5
        // below has 0 and gets its bare name.
        QCOMPARE(mgr.getProgramCN(3), QStringLiteral("Drugi [Niezmienny]"));
        // The later entry replaced the earlier one whole: its single segment stands alone and is
        // not mixed with the three sent before.
        QCOMPARE(mgr.progMap.value(3).programData.size(), 1);
        QCOMPARE(mgr.getProgramCN(5), QStringLiteral("Bez"));
        QCOMPARE(mgr.getProgramCN(99), QString());

        // Sent again without program 5: it stays; a whole-set update drops it.
        mgr.settingsProgramsConfig(programs(programXml(3, 0, "Trzeci", 1, 210, threeSegments)));
        QCOMPARE(mgr.progMap.keys(), (QList<int>{3, 5}));
        mgr.settingsProgramsUpdate(programs(programXml(3, 0, "Trzeci", 1, 210, threeSegments), "programsTempUpdate"));
        QCOMPARE(mgr.progMap.keys(), (QList<int>{3}));
        QCOMPARE(mgr.getAskedTempFromProg(3), 210);
        // Segment 1 is the one named in the document, not one worked out from the time of day, so
        // the test gives the same result at any hour.
        QCOMPARE(mgr.getCurrSeqFromProg(3), 1);
        QCOMPARE(mgr.progMap.value(3).programData.value(2).from, QTime(16, 0));
    }

    void segmentWithoutFrom()
    {
        TempProgMgr mgr;
        mgr.settingsProgramsConfig(programs(QStringLiteral(
            "<program sp_id=\"1\"><programData><s num=\"0\" to=\"12:00:00\" askedTemp=\"200\"/></programData>"
            "</program>")));
        const TempProgSeqStruct seq = mgr.progMap.value(1).programData.value(0);
        // A missing start stays an invalid time and is not turned into midnight, and the rest of
        // the segment is still read.
        QVERIFY(!seq.from.isValid());
        QCOMPARE(seq.to, QTime(12, 0));
        QCOMPARE(seq.askedTemp, 200);
    }

    void minMax_data()
    {
        QTest::addColumn<QString>("segments");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("three") << QStringLiteral("0/00:00:00/01:00:00/210;1/01:00:00/02:00:00/180;"
                                                 "2/02:00:00/03:00:00/215")
                               << QList<int>{180, 215};
        // The search starts from a minimum of 300 and a maximum of 50. 20 lowers the minimum but
        // does not raise the maximum, so the answer is 20 and 50.
        QTest::newRow("single low") << QStringLiteral("0/00:00:00/23:59:59/20") << QList<int>{20, 50};
        // Without segments the starting values come back untouched, with the minimum above the
        // maximum; a caller has to expect that order.
        QTest::newRow("none") << QString() << QList<int>{300, 50};
        // The values are clamped to 999 and -999 on the way in, so the search sees only those two.
        QTest::newRow("beyond any display") << QStringLiteral("0/00:00:00/01:00:00/2000000000;"
                                                              "1/01:00:00/02:00:00/-2147483648")
                                            << QList<int>{-999, 999};
    }

    void minMax()
    {
        QFETCH(QString, segments);
        QFETCH(QList<int>, expected);
        TempProgMgr mgr;
        mgr.settingsProgramsConfig(programs(programXml(1, 0, "P", 0, 0, segments)));
        QCOMPARE(mgr.getMinMaxTemp(1), expected);
    }

    // Temperatures beyond what a display shows are clamped wherever they
    // come in; a program keeps at most a day of one-minute segments.
    void outOfRangeValuesAreBounded()
    {
        // 2000 segments with different numbers but the same minute: the limit has to go by how
        // many there are, not by the time they cover.
        QString many;
        for (int i = 0; i < 2000; ++i)
            many += QStringLiteral("%1/00:00:00/00:01:00/200;").arg(i);
        TempProgMgr mgr;
        mgr.settingsProgramsConfig(programs(programXml(1, 0, "P", 0, 2000000000, many)));
        QCOMPARE(mgr.progMap.value(1).programData.size(), 24 * 60);
        // Keys 0 to 1439 remain, so it is the first 1440 segments that are kept and the later ones
        // that are dropped.
        QCOMPARE(mgr.progMap.value(1).programData.lastKey(), 24 * 60 - 1);
        QCOMPARE(mgr.getAskedTempFromProg(1), 999);
        // Segment 0 is the current one, so the clamped value lands both in the segment and in the
        // program's asked temperature.
        mgr.updateTempProgData(1, -2000000000, 0);
        QCOMPARE(mgr.progMap.value(1).programData.value(0).askedTemp, -999);
        QCOMPARE(mgr.getAskedTempFromProg(1), -999);
        // The controller's value comes in by another route and has to meet the same limit.
        mgr.updateProgramSeq(1, 3, 2147483647);
        QCOMPARE(mgr.getAskedTempFromProg(1), 999);
    }

    void lookupsOfMissingProgramsInsertNothing()
    {
        TempProgMgr mgr;
        QCOMPARE(mgr.getMinMaxTemp(7), (QList<int>{300, 50}));
        QCOMPARE(mgr.getAskedTempFromProg(7), 0);
        QCOMPARE(mgr.getCurrSeqFromProg(7), 0);
        QCOMPARE(mgr.isProgramStrict(7), 0);
        // -1 means that no segment applies. 0 would be a valid segment number, so it could not
        // serve as the answer here.
        QCOMPARE(mgr.getSeqAt(7, QTime(12, 0)), -1);
        mgr.updateTempProgData(7, 200, 0);
        mgr.updateProgramSeq(7, 1, 200);
        mgr.programDeleted(7);
        // A notice without a program id has nothing to attach to and must not create an entry
        // under id 0.
        mgr.programChanged(element(QStringLiteral("<x><program sp_name=\"no id\"/></x>")));
        // Covers the reads and the updates above together: none of them may leave a default
        // program behind in the map.
        QVERIFY(mgr.progMap.isEmpty());
    }

    void askedTempOfASegment()
    {
        TempProgMgr mgr;
        mgr.settingsProgramsConfig(programs(programXml(2, 0, "P", 1, 210, threeSegments)));
        // Segment 1 is in force, so changing it also changes the asked temperature.
        mgr.updateTempProgData(2, 230, 1);
        QCOMPARE(mgr.progMap.value(2).programData.value(1).askedTemp, 230);
        QCOMPARE(mgr.getAskedTempFromProg(2), 230);
        // Segment 0 is not in force: its own value changes and the current asked temperature stays
        // at 230.
        mgr.updateTempProgData(2, 170, 0);
        QCOMPARE(mgr.progMap.value(2).programData.value(0).askedTemp, 170);
        QCOMPARE(mgr.getAskedTempFromProg(2), 230);
        // A segment the program does not have is not made up.
        mgr.updateTempProgData(2, 250, 9);
        QCOMPARE(mgr.progMap.value(2).programData.size(), 3);
        QCOMPARE(mgr.getAskedTempFromProg(2), 230);
        // The controller's value wins over the segment's own.
        mgr.updateProgramSeq(2, 2, 199);
        QCOMPARE(mgr.getCurrSeqFromProg(2), 2);
        // Segment 2 was configured at 215, yet 199 is answered, because that is what came along
        // with the switch to it.
        QCOMPARE(mgr.getAskedTempFromProg(2), 199);
    }

    void changedAddedDeleted()
    {
        TempProgMgr mgr;
        mgr.settingsProgramsConfig(programs(programXml(2, 0, "P", 1, 210, threeSegments)));
        // A change notice replaces the stored program completely, so the three old segments are
        // gone and only segment 0 is left.
        mgr.programChanged(element(QStringLiteral("<x>%1</x>").arg(
            programXml(2, 1, "Nowy", 0, 190, "0/00:00:00/23:59:59/190"))));
        QCOMPARE(mgr.getProgramName(2), QStringLiteral("Nowy"));
        QCOMPARE(mgr.isProgramStrict(2), 1);
        QCOMPARE(mgr.progMap.value(2).programData.keys(), (QList<int>{0}));

        // Program 2 already exists, so an add notice for it is ignored; only a change notice may
        // overwrite.
        mgr.programAdded(element(QStringLiteral("<x>%1</x>").arg(programXml(2, 0, "Inny", 0, 0, QString()))));
        QCOMPARE(mgr.getProgramName(2), QStringLiteral("Nowy"));
        mgr.programAdded(element(QStringLiteral("<x>%1</x>").arg(programXml(4, 0, "Czwarty", 0, 0, QString()))));
        QCOMPARE(mgr.getProgramName(4), QStringLiteral("Czwarty"));

        mgr.programDeleted(2);
        QCOMPARE(mgr.progMap.keys(), (QList<int>{4}));
    }

    void newDayStartsAtSegmentZero()
    {
        TempProgMgr mgr;
        // Program 1 stands in its last segment at 215, and program 2 has only a segment 1, so
        // there is no segment 0 for it to go back to.
        mgr.settingsProgramsConfig(programs(programXml(1, 0, "A", 2, 215, threeSegments)
                                            + programXml(2, 0, "B", 1, 200, "1/06:00:00/23:59:59/200")));
        mgr.resetToFirstSegments();
        QCOMPARE(mgr.getCurrSeqFromProg(1), 0);
        // The asked temperature moves along with the segment: 180 is segment 0's own value.
        QCOMPARE(mgr.getAskedTempFromProg(1), 180);
        // Without a segment 0 the program keeps its segment and no segment appears.
        QCOMPARE(mgr.getCurrSeqFromProg(2), 1);
        QCOMPARE(mgr.getAskedTempFromProg(2), 200);
        QCOMPARE(mgr.progMap.value(2).programData.keys(), (QList<int>{1}));
    }

    void segmentAt_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("expected");
        QTest::newRow("inside the first") << QTime(7, 59) << 0;
        // A segment's start belongs to it: 12:00 gives segment 2, not the gap before it.
        QTest::newRow("at a start") << QTime(12, 0) << 2;
        // Segment 1 ends at 10:00 and segment 2 starts at 12:00; 10:30 goes to the last segment
        // that has started.
        QTest::newRow("gap joins the previous") << QTime(10, 30) << 1;
        // Before the first start there is no wrap to the previous evening's segment.
        QTest::newRow("before every segment") << QTime(5, 0) << -1;
        QTest::newRow("after the last") << QTime(23, 0) << 2;
    }

    void segmentAt()
    {
        QFETCH(QTime, time);
        QFETCH(int, expected);
        TempProgMgr mgr;
        // The day is left open on purpose at three places for the rows above: before 06:00,
        // between 10:00 and 12:00, and after 22:00.
        mgr.settingsProgramsConfig(programs(
            programXml(1, 0, "G", 0, 0, "0/06:00:00/08:00:00/180;1/08:00:00/10:00:00/200;2/12:00:00/22:00:00/210")));
        QCOMPARE(mgr.getSeqAt(1, time), expected);
    }
};

TARVO_TEST(TempProgMgrTest)
#include "temp-prog-mgr-test.moc"
