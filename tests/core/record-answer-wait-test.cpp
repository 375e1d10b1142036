#include "common/test-registry.h"
#include "core/record-answer-wait.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString kind = QStringLiteral("setAskedTemp");
const QString field = QStringLiteral("askedTemp");
const QVariantList bathroom{4, 1};
const QVariantList livingRoom{2, 1};
const int waitMs = 300;

QVariantMap asked(int temp)
{
    return {{field, temp}};
}
} // namespace

// Each save of a single record is waited for on its own and given up once
// nothing of its record waits: with a word where the controller holds
// another value, without one where it holds what was sent, and not at all
// where an answer or a transfer ended it.
class RecordAnswerWaitTest : public QObject
{
    Q_OBJECT

private slots:
    void howTheSaveEnds_data()
    {
        QTest::addColumn<QList<int>>("sent");     // the bathroom's saves, in order
        QTest::addColumn<QList<int>>("answered"); // the controller's confirmations
        QTest::addColumn<bool>("transfer");       // a transfer came after them
        QTest::addColumn<int>("givenUp");         // 0: never, 1: without a word, 2: told

        QTest::newRow("unanswered: told") << QList<int>{215} << QList<int>{} << false << 2;
        QTest::newRow("answered: never given up") << QList<int>{215} << QList<int>{215} << false << 0;
        QTest::newRow("up, up, down answered in order") << QList<int>{215, 216, 215} << QList<int>{215, 216, 215}
                                                        << false << 0;
        QTest::newRow("the last of three unanswered: told") << QList<int>{215, 216, 217} << QList<int>{215, 216}
                                                            << false << 2;
        QTest::newRow("the same value sent twice, one answer: no word") << QList<int>{215, 215} << QList<int>{215}
                                                                        << false << 1;
        QTest::newRow("another panel's change, own unanswered: told") << QList<int>{215} << QList<int>{210} << false
                                                                      << 2;
        QTest::newRow("ended by a transfer: never given up") << QList<int>{215} << QList<int>{} << true << 0;
    }

    void howTheSaveEnds()
    {
        QFETCH(QList<int>, sent);
        QFETCH(QList<int>, answered);
        QFETCH(bool, transfer);
        QFETCH(int, givenUp);

        RecordState records;
        records.declare(kind, {field});
        RecordAnswerWait wait(records);
        wait.setWait(waitMs);
        QSignalSpy spy(&wait, &RecordAnswerWait::gaveUp);
        for (int temp : qAsConst(sent))
            wait.sent(kind, bathroom, asked(temp), temp);
        for (int temp : qAsConst(answered))
            records.confirmed(kind, bathroom, asked(temp));
        if (transfer)
            RecordState::forgetAll();
        if (givenUp) {
            QTRY_COMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toString(), kind);
            QCOMPARE(spy.at(0).at(1).toList(), bathroom);
            QCOMPARE(spy.at(0).at(2).toBool(), givenUp == 2);
            QVERIFY(!records.waiting(kind, bathroom));
            QVERIFY(!records.pending(kind, bathroom).isValid());
        }
        // Once: every earlier save's wait passes without a word.
        QTest::qWait(2 * waitMs);
        QCOMPARE(spy.count(), givenUp ? 1 : 0);
    }

    // The bathroom's change is given up its wait after it went out, while
    // the living room is stepped on and on; the living room's, its wait
    // after its last step.
    void eachRecordOnItsOwn()
    {
        RecordState records;
        records.declare(kind, {field});
        RecordAnswerWait wait(records);
        wait.setWait(waitMs);
        QStringList givenUp;
        connect(&wait, &RecordAnswerWait::gaveUp, this, [&](const QString &, const QVariantList &key, bool told) {
            QVERIFY(told);
            givenUp << (key == bathroom ? QStringLiteral("bathroom") : QStringLiteral("living room"));
        });
        wait.sent(kind, bathroom, asked(215), 215);
        int temp = 200;
        for (int step = 0; step < 40 && givenUp.isEmpty(); ++step) {
            ++temp;
            wait.sent(kind, livingRoom, asked(temp), temp);
            QTest::qWait(waitMs / 6);
        }
        QCOMPARE(givenUp, QStringList{QStringLiteral("bathroom")});
        QCOMPARE(records.pending(kind, livingRoom).toInt(), temp);
        QTRY_COMPARE(givenUp, (QStringList{QStringLiteral("bathroom"), QStringLiteral("living room")}));
        QVERIFY(!records.pending(kind, livingRoom).isValid());
    }

    void requestOverTwoStates_data()
    {
        QTest::addColumn<bool>("programAnswered");
        QTest::addColumn<bool>("segmentAnswered");
        QTest::addColumn<QStringList>("givenUp"); // in order, "told" after the one the user is told with

        QTest::newRow("nothing answered: both given up, told once, with the program")
            << false << false << QStringList{QStringLiteral("program told"), QStringLiteral("segment")};
        QTest::newRow("the segment's step answered: the program given up, told")
            << false << true << QStringList{QStringLiteral("program told")};
        QTest::newRow("the program answered: its segment given up with it, told")
            << true << false << QStringList{QStringLiteral("segment told")};
        QTest::newRow("both answered: nothing given up") << true << true << QStringList();
    }

    // A program save that changes a segment: the program is recorded by one
    // wait, the segment by another (each page's own record state), and both
    // wait as one request, given up at once, the user told once.
    void requestOverTwoStates()
    {
        QFETCH(bool, programAnswered);
        QFETCH(bool, segmentAnswered);
        QFETCH(QStringList, givenUp);

        const QString programKind = QStringLiteral("changeProgram");
        const QVariantMap program{{QStringLiteral("sp_name"), QStringLiteral("Łazienka X")}};
        RecordState programs;
        programs.declare(programKind, {});
        RecordAnswerWait programWait(programs);
        programWait.setWait(waitMs);
        RecordState segments;
        segments.declare(kind, {field});
        RecordAnswerWait segmentWait(segments);
        QStringList ended;
        bool bothOver = false;
        for (RecordAnswerWait *wait : {&programWait, &segmentWait}) {
            connect(wait, &RecordAnswerWait::gaveUp, this, [&](const QString &which, const QVariantList &, bool told) {
                // Every record of the request is over before any page hears of one.
                bothOver = !programs.waiting(programKind, {3}) && !segments.waiting(kind, bathroom);
                ended << (which == programKind ? QStringLiteral("program") : QStringLiteral("segment"))
                             + (told ? QStringLiteral(" told") : QString());
            });
        }

        programWait.waitTogether({programWait.record(programKind, {{{3}, program, program}}),
                                  segmentWait.record(kind, {{bathroom, asked(215), 215}})});
        QVERIFY(programs.waiting(programKind, {3}));
        QVERIFY(segments.waiting(kind, bathroom));
        if (programAnswered)
            programs.confirmed(programKind, {3}, program);
        if (segmentAnswered)
            segments.confirmed(kind, bathroom, asked(215));
        QTest::qWait(2 * waitMs);
        QCOMPARE(ended, givenUp);
        QVERIFY(givenUp.isEmpty() || bothOver);
        QVERIFY(!programs.pending(programKind, {3}).isValid());
        QVERIFY(!segments.pending(kind, bathroom).isValid());
    }
};

TARVO_TEST(RecordAnswerWaitTest)
#include "record-answer-wait-test.moc"
