/*
 * Feeds XML to a fresh CronMgr in each test and checks the rules it then holds, the signals it
 * emits and the answers of its lookups. settingsCronConfig loads a whole set of rules, and
 * updateCronInfo then applies single changes to that set, so the update test loads a configuration
 * first. The XML comes from small builders in the shared rig, which keeps the ids, actor types and
 * actors of a case visible in the test itself. The e-mail list lives in the Singleton rather than
 * in the manager, so it has to be emptied between tests.
 */
#include "common/test-registry.h"
#include "core/singleton.h"
#include "rules-rig.h"
#include "rules/cron-mgr.h"

#include <QSignalSpy>
#include <QTest>

using namespace RulesRig;

class CronMgrTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. The list outlives every
    // CronMgr, so an address left by one test would shift the keys that emailList() expects.
    void init() { Singleton::getInstance()->emailList.clear(); }

    // A configuration replaces the model: repeats keep the later rule, ids
    // <= 0 and other nodes are skipped, days keep their order whatever the
    // children are named, a rule without days or commands is empty.
    void configuration()
    {
        CronMgr mgr(nullptr);
        QSignalSpy ready(&mgr, &CronMgr::settingsCronReady);
        // The four rules go in through one arg() call, which fills the markers in a single pass.
        // Stray text and an XML comment sit between them to show that only elements are read as
        // rules.
        mgr.settingsCronConfig(element(QStringLiteral("<cronConfig>%1 text<!-- c -->%2%3%4</cronConfig>")
                                           .arg(rule(3, QStringLiteral("<days><d day=\"7\"/><x day=\"2\"/></days>")),
                                                rule(5, QStringLiteral("<action>%1</action>").arg(cmd(1, 10, 4))),
                                                rule(5, QStringLiteral("<action>%1%2</action>").arg(cmd(1, 10, 7), cmd(2, 30, 5))),
                                                rule(0, QString()))));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(mgr.cronMap.keys(), (QList<int>{3, 5}));
        const CronDataStruct *three = mgr.getTask(3);
        // Document order, not sorted: 7 comes before 2, and the child named x counts as much as
        // the one named d.
        QCOMPARE(three->days, (QList<int>{7, 2}));
        QVERIFY(three->actions.isEmpty());
        QCOMPARE(three->time, QTime(7, 30));
        QCOMPARE(three->date, QDate(2026, 1, 5));
        QCOMPARE(mgr.getTask(5)->actions.keys(), (QList<int>{1, 2}));
        // Both rules with id 5 define command 1, the first for actor 4 and the second for actor 7.
        // Finding 7 here shows that the later rule won.
        QCOMPARE(mgr.getTask(5)->actions.value(1).actor_id, 7);
        QVERIFY(mgr.getTask(5)->days.isEmpty());

        // An element without rules is still a full configuration: it empties the model and is
        // announced by a second signal. Pointers taken from getTask() before this call must not be
        // used after it.
        mgr.settingsCronConfig(element(QStringLiteral("<cronConfig/>")));
        QVERIFY(mgr.cronMap.isEmpty());
        QCOMPARE(ready.count(), 2);
    }

    // Rows that expect QDate() and QTime() stand for input that must be refused. Midnight is a
    // valid QTime(0, 0) and differs from the null QTime(), so the leap day row also guards against
    // confusing the two.
    void datesAndTimes_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QDate>("expectedDate");
        QTest::addColumn<QTime>("expectedTime");
        QTest::newRow("as written") << "2026-12-24" << "17:05" << QDate(2026, 12, 24) << QTime(17, 5);
        QTest::newRow("leap day, midnight") << "2028-02-29" << "00:00" << QDate(2028, 2, 29) << QTime(0, 0);
        QTest::newRow("no such day or hour") << "2026-02-30" << "24:00" << QDate() << QTime();
        QTest::newRow("month 13, minute 60") << "2026-13-01" << "12:60" << QDate() << QTime();
        QTest::newRow("short fields") << "2026-1-05" << "7:30" << QDate() << QTime();
        QTest::newRow("signs and letters") << "2026-+1-05" << "-1:30" << QDate() << QTime();
        QTest::newRow("other separators") << "2026/01/05" << "07.30" << QDate() << QTime();
        QTest::newRow("trailing text") << "2026-01-05x" << "07:30:00" << QDate() << QTime();
        QTest::newRow("empty") << "" << "" << QDate() << QTime();
    }

    // A rule's date and time are read in the controller's own layout;
    // anything else leaves them invalid.
    void datesAndTimes()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QDate, expectedDate);
        QFETCH(QTime, expectedTime);
        CronMgr mgr(nullptr);
        mgr.settingsCronConfig(element(QStringLiteral("<cronConfig><cron c_id=\"4\" date_type=\"2\" date=\"%1\" "
                                                      "time=\"%2\" active=\"1\"/></cronConfig>")
                                           .arg(date, time)));
        // A rule with an unreadable date or time still enters the model; only those fields are
        // invalid. The check also keeps the next two lines from following a null pointer.
        QVERIFY(mgr.getTask(4));
        QCOMPARE(mgr.getTask(4)->date, expectedDate);
        QCOMPARE(mgr.getTask(4)->time, expectedTime);
    }

    // Each change: its signals in order, nothing for unknown ids, a missing
    // rule element or an id <= 0.
    void updates()
    {
        CronMgr mgr(nullptr);
        // Starts with five commands and day 1, so that the later steps can tell a partial change
        // (still five) from a full replacement (two).
        mgr.settingsCronConfig(element(QStringLiteral("<cronConfig>%1</cronConfig>")
                                           .arg(rule(1, QStringLiteral("<days><d day=\"1\"/></days><action>%1%2%3%4%5</action>")
                                                            .arg(cmd(1, 10, 4), cmd(2, 10, 7), cmd(3, 30, 5), cmd(4, 10, 4), cmd(5, 10, 7))))));
        // One list serves all four signals, because separate spies would show the counts but not
        // the order between different signals. The calls are direct within one thread, so the
        // entries are there when updateCronInfo returns.
        QList<QString> order;
        connect(&mgr, &CronMgr::addTask, this, [&order](int id) { order << QStringLiteral("add %1").arg(id); });
        connect(&mgr, &CronMgr::updateTask, this, [&order](int id) { order << QStringLiteral("update %1").arg(id); });
        connect(&mgr, &CronMgr::deleteTask, this, [&order](int id) { order << QStringLiteral("delete %1").arg(id); });
        connect(&mgr, &CronMgr::panelTaskModified, this,
                [&order](PanelActorTypes type, int id) { order << QStringLiteral("panel %1 %2").arg(int(type)).arg(id); });

        mgr.updateCronInfo(cronUpdate(QStringLiteral("<taskActivated><cron c_id=\"1\" active=\"0\"/></taskActivated>")));
        QCOMPARE(mgr.getTask(1)->active, 0);
        // A date change brings its own days, type, date and time. The commands and the active flag
        // are not part of it and must survive, which is why the count of 5 and the 0 set just
        // before are checked below.
        mgr.updateCronInfo(cronUpdate(QStringLiteral("<taskDateModified><cron c_id=\"1\" date_type=\"2\" date=\"2026-12-24\" time=\"17:05\">"
                                                     "<days><d day=\"3\"/></days></cron></taskDateModified>")));
        const CronDataStruct *r = mgr.getTask(1);
        QCOMPARE(r->days, QList<int>{3});
        QCOMPARE(r->date_type, 2);
        QCOMPARE(r->time, QTime(17, 5));
        QCOMPARE(r->actions.count(), 5);
        QCOMPARE(r->active, 0);
        // This change replaces the whole rule: five commands become two and day 3 becomes day 5.
        mgr.updateCronInfo(cronUpdate(QStringLiteral("<taskModified>%1</taskModified>")
                                          .arg(rule(1, QStringLiteral("<days><d day=\"5\"/></days><action>%1%2</action>").arg(cmd(1, 30, 5), cmd(2, 10, 4))))));
        QCOMPARE(mgr.getTask(1)->actions.count(), 2);
        QCOMPARE(mgr.getTask(1)->days, QList<int>{5});
        mgr.updateCronInfo(cronUpdate(QStringLiteral("<taskAdded>%1</taskAdded>").arg(rule(2, QString()))));
        mgr.updateCronInfo(cronUpdate(QStringLiteral("<taskDeleted><cron c_id=\"2\"/></taskDeleted>")));
        // The three changes to rule 1 each give an update followed by a panel signal, while adding
        // and deleting rule 2 give one signal each.
        QCOMPARE(order, (QList<QString>{"update 1", "panel 110 1", "update 1", "panel 110 1", "update 1", "panel 110 1",
                                        "add 2", "delete 2"}));

        order.clear();
        // Besides the bad ids, the last entry is a change with an unknown name. Rule 2 was deleted
        // above, so rule 1 must be the only key left once all of these have been ignored.
        for (const char *change : {"<taskModified/>", "<taskModified><cron c_id=\"0\"/></taskModified>",
                                   "<taskActivated><cron c_id=\"9\" active=\"1\"/></taskActivated>",
                                   "<taskDeleted><cron c_id=\"9\"/></taskDeleted>", "<taskAdded><cron c_id=\"-2\"/></taskAdded>",
                                   "<taskDateModified><cron c_id=\"9\"/></taskDateModified>", "<somethingElse/>"})
            mgr.updateCronInfo(cronUpdate(QString::fromLatin1(change)));
        QVERIFY(order.isEmpty());
        QCOMPARE(mgr.cronMap.keys(), QList<int>{1});
    }

    void lookups()
    {
        CronMgr mgr(nullptr);
        mgr.settingsCronConfig(element(QStringLiteral("<cronConfig>%1%2</cronConfig>")
                                           .arg(rule(1, QStringLiteral("<action>%1%2%3</action>").arg(cmd(1, 10, 4), cmd(2, 10, 4), cmd(3, 30, 2))),
                                                rule(2, QStringLiteral("<action>%1%2</action>").arg(cmd(1, 10, 5), cmd(2, 90, 6))))));
        // Members are grouped by actor type, and repeats stay: commands 1 and 2 both name actor 4
        // of type 10, which gives {4, 4}.
        QCOMPARE(mgr.getTaskMembers(1), (QMap<int, QList<int>>{{10, {4, 4}}, {30, {2}}}));
        QCOMPARE(mgr.actorMembers(ActorCronTask, 2), (QMap<int, QList<int>>{{10, {5}}, {90, {6}}}));
        QVERIFY(mgr.getTaskMembers(7).isEmpty());
        // The type of the command matters, not just the number: 6 is named by a command of type
        // 90, while 5 appears only with type 10 and so does not count as a function.
        QVERIFY(mgr.isFunctionUsed(6));
        QVERIFY(!mgr.isFunctionUsed(5));
        mgr.clearCronMap();
        QVERIFY(!mgr.isFunctionUsed(6));
    }

    // Addresses the rules name join the editors' list once, exact match,
    // under a key no other address holds.
    void emailList()
    {
        QMap<int, QString> &list = Singleton::getInstance()->emailList;
        // The list starts with key 2 and no key 1. A new key taken from the size, 1 + 1 = 2, would
        // overwrite this entry, so the first new address is expected under 3.
        list.insert(2, QStringLiteral("b@example.com"));
        CronMgr mgr(nullptr);
        // Rule 1 adds its address under 3, rule 2 repeats it and adds nothing, rule 3 differs only
        // in case and gets 4, and rule 4 passes no address.
        mgr.settingsCronConfig(element(QStringLiteral("<cronConfig>%1%2%3%4</cronConfig>")
                                           .arg(rule(1, QString(), 1, QStringLiteral("a@example.com")),
                                                rule(2, QString(), 1, QStringLiteral("a@example.com")),
                                                rule(3, QString(), 1, QStringLiteral("A@example.com")), rule(4, QString()))));
        QCOMPARE(list, (QMap<int, QString>{{2, "b@example.com"}, {3, "a@example.com"}, {4, "A@example.com"}}));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
TARVO_TEST(CronMgrTest)
#include "cron-mgr-test.moc"
