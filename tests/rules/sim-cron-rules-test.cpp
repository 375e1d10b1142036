/*
 * Plays timed-rule requests against the simulator's rule table and feeds its replies to a client
 * CronMgr, whose rules are then compared with what was asked for. Setup fills both sides from the
 * same house settings, so they start level; from then on the client's copy changes only through
 * replies. The single scenario takes one rule from creation to deletion, so its steps depend on
 * their order.
 */
#include "common/test-registry.h"
#include "core/run-folder.h"
#include "rules-rig.h"
#include "rules/cron-mgr.h"
#include "simulator/sim-house.h"
#include "simulator/sim-rule-table.h"

#include <QTest>

namespace {

QDomDocument request(const QString &command)
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<request><module name=\"cron\">%1</module></request>").arg(command));
    return doc;
}

} // namespace

// The simulator's confirmations of the timed-rule requests, read by the
// client's model as the controller's would be.
class SimCronRulesTest : public QObject
{
    Q_OBJECT

    SimRuleTable rules;
    CronMgr model{nullptr};

    // The command must be of a kind the table knows, even when no reply is expected. A failed
    // check here ends only this helper, not the calling slot.
    void answer(const QString &command)
    {
        bool known = false;
        const QList<SimReply> replies = rules.answer(request(command), &known);
        QVERIFY(known);
        for (const SimReply &reply : replies)
            model.updateCronInfo(reply.doc.documentElement().firstChildElement());
    }

private slots:
    void initTestCase()
    {
        SimHouse house;
        QString error;
        QVERIFY2(house.load(RunFolder::sourceDir() + QStringLiteral("/simulator/house"), &error), qPrintable(error));
        rules.setHouse(house.settings());
        rules.installRegistered();
        for (const QDomDocument &doc : house.settings()) {
            const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
            // The initial load takes the element inside the module, while updateCronInfo() in
            // answer() is given the module itself.
            if (module.attribute(QStringLiteral("name")) == QLatin1String("cron"))
                model.settingsCronConfig(module.firstChildElement());
        }
        QCOMPARE(model.cronMap.keys(), (QList<int>{1, 2, 3, 4}));
    }

    // Added under the next id, changed and re-dated in place, deleted; the
    // commands are numbered 1..n in the order sent.
    void requestsAndConfirmations()
    {
        // Both commands go out as cmd_id 4 and the rule as c_id 0, so the 1, 2 and 5 found below
        // come from the simulator's numbering.
        answer(QStringLiteral("<addTask><cron c_id=\"0\" date_type=\"1\" date=\"\" time=\"06:00\" active=\"1\" send_email=\"0\" email=\"\">"
                              "<days><d day=\"2\"/></days><action>%1%2</action></cron></addTask>")
                   .arg(RulesRig::cmd(4, 10, 3), RulesRig::cmd(4, 30, 1, 20)));
        const CronDataStruct *added = model.getTask(5);
        QVERIFY(added);
        QCOMPARE(added->actions.keys(), (QList<int>{1, 2}));
        QCOMPARE(added->actions.value(2).actor_type, 30);
        QCOMPARE(added->days, QList<int>{2});

        answer(QStringLiteral("<modTask><cron c_id=\"5\" date_type=\"1\" date=\"\" time=\"06:15\" active=\"0\" send_email=\"0\" email=\"\">"
                              "<days/><action>%1</action></cron></modTask>")
                   .arg(RulesRig::cmd(9, 10, 2)));
        // The command list is replaced, not extended: cmd_id 9 comes back as 1.
        QCOMPARE(model.getTask(5)->actions.keys(), QList<int>{1});
        QCOMPARE(model.getTask(5)->active, 0);

        // This request has no action element, so the rule's command must survive it; the days keep
        // the order sent, 6 before 1.
        answer(QStringLiteral("<modTaskDate><cron c_id=\"5\" date_type=\"2\" date=\"2026-12-31\" time=\"23:59\">"
                              "<days><d day=\"6\"/><d day=\"1\"/></days></cron></modTaskDate>"));
        QCOMPARE(model.getTask(5)->date, QDate(2026, 12, 31));
        QCOMPARE(model.getTask(5)->days, (QList<int>{6, 1}));
        QCOMPARE(model.getTask(5)->actions.keys(), QList<int>{1});

        answer(QStringLiteral("<delTask><task c_id=\"5\"/></delTask>"));
        QVERIFY(!model.getTask(5));
        // Unknown rules get no confirmation.
        answer(QStringLiteral("<delTask><task c_id=\"5\"/></delTask>"));
        QCOMPARE(model.cronMap.keys(), (QList<int>{1, 2, 3, 4}));
    }
};

TARVO_TEST(SimCronRulesTest)
#include "sim-cron-rules-test.moc"
