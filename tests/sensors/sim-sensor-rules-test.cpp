/*
 * Puts requests straight to the simulator's rule table, with no socket or window between, and
 * checks the documents it answers with. The history reply is also fed to the client's own
 * CounterMgr, so both ends are held to one format. The rules are filled once, before the first
 * test, and shared by all of them; the history test uses meter 1 and the reset test meter 2, so
 * neither disturbs the other.
 */
#include "common/test-registry.h"
#include "core/run-folder.h"
#include "sensors/counter-mgr.h"
#include "simulator/sim-house.h"
#include "simulator/sim-rule-table.h"

#include <QTest>

namespace {

// Wraps one command in the request and module elements, the same depth at which commandOf looks
// for it.
QDomDocument request(const QString &command)
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<request><module name=\"counter\">%1</module></request>").arg(command));
    return doc;
}

// A missing level gives a null element with an empty tag name, so a malformed reply fails a
// comparison and does not crash.
QDomElement commandOf(const QDomDocument &doc)
{
    return doc.documentElement().firstChildElement().firstChildElement();
}

} // namespace

// The sample house's sensors and meters as the simulator serves them.
class SimSensorRulesTest : public QObject
{
    Q_OBJECT

    SimRuleTable rules;

private slots:
    // Qt runs this once before the other slots and skips them if it fails. The house is handed
    // over before the rules are installed, so that it is there when they are.
    void initTestCase()
    {
        SimHouse house;
        QString error;
        QVERIFY2(house.load(RunFolder::sourceDir() + QStringLiteral("/simulator/house"), &error), qPrintable(error));
        rules.setHouse(house.settings());
        rules.installRegistered();
    }

    // The reply carries the asked range exactly, so the client's cache can
    // recognise it, and one row per day up to today; a range it cannot
    // read gets no rows.
    void historyEchoesTheRange_data()
    {
        const QDate today = QDate::currentDate();
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("rangeType");
        QTest::addColumn<int>("rows");
        // Both ends count: the 4th to the 10th is seven days.
        QTest::newRow("past week") << "2024-03-04" << "2024-03-10" << "1" << 7;
        QTest::newRow("one day") << "2024-03-04" << "2024-03-04" << "3" << 1;
        // Eight days are asked for, but only the day before yesterday, yesterday and today have
        // rows.
        QTest::newRow("up to today") << today.addDays(-2).toString(Qt::ISODate)
                                     << today.addDays(5).toString(Qt::ISODate) << "2" << 3;
        QTest::newRow("reversed") << "2024-03-10" << "2024-03-04" << "3" << 0;
        // The unreadable texts must still come back letter for letter, with no rows under them.
        QTest::newRow("malformed") << "2024-3-4x" << "" << "7" << 0;
    }
    void historyEchoesTheRange()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, rangeType);
        bool known = false;
        const QList<SimReply> replies = rules.answer(
            request(QStringLiteral("<getCounterData ct_id=\"1\" from=\"%1\" to=\"%2\" range_type=\"%3\"/>")
                        .arg(from, to, rangeType)),
            &known);
        QVERIFY(known);
        QCOMPARE(replies.size(), 1);
        // The history goes only to the panel that asked, not to all of them.
        QVERIFY(!replies.at(0).toAll);
        const QDomElement data = commandOf(replies.at(0).doc);
        QCOMPARE(data.tagName(), QStringLiteral("counterData"));
        QCOMPARE(data.attribute("ct_id"), QStringLiteral("1"));
        QCOMPARE(data.attribute("from"), from);
        QCOMPARE(data.attribute("to"), to);
        QCOMPARE(data.attribute("range_type"), rangeType);
        QTEST(data.childNodes().size(), "rows");

        // The client takes it as the answer to exactly what it asked.
        CounterMgr mgr(nullptr);
        // The manager is given meter 1 first, so that the answer has a record to go into.
        QDomDocument config;
        config.setContent(QStringLiteral("<countersConfig><counters><c ct_id=\"1\" ct_type_value=\"1\"/></counters></countersConfig>"));
        mgr.xmlCounterConfig(config.documentElement());
        mgr.updateCounterInfo(replies.at(0).doc.documentElement().firstChildElement());
        const CounterDataStruct *meter = mgr.getCounterDataStruct(1);
        // For the malformed row both sides are invalid dates, which compare equal.
        QCOMPARE(meter->from, QDate::fromString(from, Qt::ISODate));
        QCOMPARE(meter->to, QDate::fromString(to, Qt::ISODate));
        // History is keyed by day, so two rows for one date would make it shorter than the reply.
        QCOMPARE(meter->history.size(), data.childNodes().size());
        for (int count : meter->history)
            QVERIFY(count > 0);
    }

    void resetGivesZero()
    {
        bool known = false;
        const QList<SimReply> replies = rules.answer(request(QStringLiteral("<resetCounter ct_id=\"2\"/>")), &known);
        QVERIFY(known);
        QCOMPARE(replies.size(), 1);
        const QDomElement value = commandOf(replies.at(0).doc);
        QCOMPARE(value.tagName(), QStringLiteral("updateCounterValue"));
        QCOMPARE(value.attribute("ct_id"), QStringLiteral("2"));
        QCOMPARE(value.attribute("ct_counter"), QStringLiteral("0"));
        // A meter the house does not have gets no reply at all.
        QVERIFY(rules.answer(request(QStringLiteral("<resetCounter ct_id=\"99\"/>")), &known).isEmpty());
    }

    // Live changes reach every kind of the domain within a few ticks.
    void liveChanges()
    {
        // Names are gathered over all 60 ticks, since one tick need not bring every kind. The test
        // asks only that each turns up at least once, in any order.
        QSet<QString> commands;
        for (int tick = 0; tick < 60; ++tick) {
            for (const SimReply &reply : rules.produce())
                commands << commandOf(reply.doc).tagName();
        }
        for (const char *command : {"updateMotionStatus", "updateWindSensorStatus", "updateRainSensorStatus",
                                    "updateLightSensorLevel", "updateStateMachineState", "updateTempSensorState",
                                    "updateCounterValue"})
            QVERIFY2(commands.contains(QString::fromLatin1(command)), command);
    }
};

TARVO_TEST(SimSensorRulesTest)
#include "sim-sensor-rules-test.moc"
