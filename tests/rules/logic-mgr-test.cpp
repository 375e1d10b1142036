/*
 * Checks the manager that keeps the logic rules in memory. Small helpers build the XML of rules,
 * commands, settings and updates; each test feeds it to a manager of its own and compares the map,
 * the records or the signals that come out. A settings transfer replaces the whole model, while an
 * update touches one rule and signals only if it was applied. The remaining cases cover the
 * lookups of targets and names and the collecting of mail addresses in the shared singleton, which
 * is cleared before each test.
 */
#include "common/test-registry.h"
#include "rules-rig.h"
#include "core/singleton.h"
#include "rules/logic-mgr.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

using RulesRig::element;

// A rule that watches circuits. The inner text becomes its child elements and extra its further
// attributes; extra must not repeat an attribute written here, or the XML would no longer parse.
QString rule(int l_id, const QString &inner = QString(), const QString &extra = QString())
{
    return QStringLiteral("<logic l_id=\"%1\" active=\"1\" send_email=\"0\" lc_type=\"5\" actor_type=\"10\" "
                          "logic_type=\"11\" logic_val1=\"0\" logic_val2=\"1\" %3>%2</logic>")
        .arg(l_id)
        .arg(inner, extra);
}

// The default data has seven fields separated by x. readsEveryField() shows where some of them
// land: v1 is 1, cmd_time is the fourth with 300, and cmd_pause is the last with 6.
QString cmd(int cmd_id, int actor_type, int actor_id, const QString &data = QStringLiteral("1x2x3x300x4x5x6"))
{
    return QStringLiteral("<cmd cmd_id=\"%1\" actor_type=\"%2\" actor_id=\"%3\" actor_vendor=\"1\" cmd_type=\"1\" "
                          "cmd_data=\"%4\"/>")
        .arg(cmd_id)
        .arg(actor_type)
        .arg(actor_id)
        .arg(data);
}

QDomElement settings(const QString &rules, const QString &attrs = QStringLiteral("useTwilightSensor=\"1\""))
{
    return element(QStringLiteral("<module name=\"logic\"><logicConfig %1>%2</logicConfig></module>").arg(attrs, rules));
}

QDomElement update(const QString &command, const QString &inner)
{
    return element(QStringLiteral("<module name=\"logic\"><%1>%2</%1></module>").arg(command, inner));
}

// Map keys come in ascending order, so the result does not show the order in which the commands
// were sent.
QList<int> keys(const LogicDataStruct &logic)
{
    return logic.actions.keys();
}

} // namespace

class LogicMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The list lives in the singleton and outlasts a single manager, so addresses from one
        // test would shift the keys expected in another.
        Singleton::getInstance()->emailList.clear();
    }

    void settingsReplaceTheModel()
    {
        LogicMgr mgr(nullptr);
        QSignalSpy ready(&mgr, &LogicMgr::settingsLogicReady);
        // Comment and text nodes between the rules must be skipped without ending the loop, and
        // the ids 0 and -4 are dropped because a stored rule needs a positive id.
        mgr.settingsLogicConfig(settings(rule(7) + QStringLiteral("<!-- note -->text") + rule(3) + rule(12) + rule(0)
                                         + rule(-4)));
        QCOMPARE(mgr.logicMap.keys(), (QList<int>{3, 7, 12}));
        QCOMPARE(mgr.useTwilightSensor, 1);
        QCOMPARE(ready.count(), 1);

        // A second transfer replaces, it does not add.
        mgr.settingsLogicConfig(settings(rule(4)));
        QCOMPARE(mgr.logicMap.keys(), QList<int>{4});

        // No logicConfig: empty, the flag 0, still ready.
        mgr.settingsLogicConfig(element(QStringLiteral("<module name=\"logic\"/>")));
        QVERIFY(mgr.logicMap.isEmpty());
        QCOMPARE(mgr.useTwilightSensor, 0);
        // One signal for each of the three transfers, the empty one included, so listeners also
        // learn that the rules are gone.
        QCOMPARE(ready.count(), 3);
    }

    void readsEveryField()
    {
        LogicMgr mgr(nullptr);
        mgr.settingsLogicConfig(settings(QStringLiteral(
            "<logic l_id=\"4\" active=\"0\" email=\"a@b.pl\" send_email=\"1\" lc_type=\"2\" actor_type=\"151\" "
            "logic_type=\"7\" logic_val1=\"1\" logic_val2=\"-15\"><days><d day=\"7\"/><x day=\"2\"/></days>"
            "<actors><a actor_id=\"9\"/><a actor_id=\"3\"/></actors><action>%1%2</action></logic>")
                                             .arg(cmd(2, 30, 5), cmd(1, 10, 8, QStringLiteral("1x2x3")))));
        const LogicDataStruct &logic = mgr.logicMap.value(4);
        QCOMPARE(logic.active, 0);
        QCOMPARE(logic.email, QStringLiteral("a@b.pl"));
        QCOMPARE(logic.send_email, 1);
        QCOMPARE(logic.lc_type, 2);
        QCOMPARE(logic.actor_type, 151);
        QCOMPARE(logic.logic_type, 7);
        QCOMPARE(logic.logic_val1, 1);
        QCOMPARE(logic.logic_val2, -15);
        // Days are taken from every child element whatever its tag, here even from x, and keep the
        // order of the document. Sorting them into the week is left to the editor.
        QCOMPARE(logic.days, (QList<int>{7, 2}));
        QCOMPARE(logic.actors, (QList<int>{9, 3}));
        // The commands arrive as 2 and 1, but the map orders them by cmd_id.
        QCOMPARE(keys(logic), (QList<int>{1, 2}));
        const TaskCmdDataStruct &full = logic.actions.value(2);
        QCOMPARE(full.actor_type, 30);
        QCOMPARE(full.v1, 1);
        QCOMPARE(full.cmd_time, 300);
        QCOMPARE(full.cmd_pause, 6);
        // Too short a cmd_data: the defaults.
        const TaskCmdDataStruct &shortData = logic.actions.value(1);
        QCOMPARE(shortData.v1, 100);
        QCOMPARE(shortData.cmd_time, 200);
        QCOMPARE(shortData.cmd_program, 0);
    }

    // The ids arrive as 1, 1, none and 2. They end up under the keys 1 to 4 in the order sent, so
    // no command overwrites another and the sequence of execution is kept.
    void repeatedOrMissingCmdIdsKeepEveryCommand()
    {
        LogicMgr mgr(nullptr);
        mgr.settingsLogicConfig(settings(rule(
            1, QStringLiteral("<action>%1%2%3%4</action>")
                   .arg(cmd(1, 10, 11), cmd(1, 10, 12), QStringLiteral("<cmd actor_type=\"10\" actor_id=\"13\"/>"),
                        cmd(2, 10, 14)))));
        const LogicDataStruct &logic = mgr.logicMap.value(1);
        QList<int> targets;
        for (const TaskCmdDataStruct &c : logic.actions)
            targets.append(c.actor_id);
        QCOMPARE(targets, (QList<int>{11, 12, 13, 14}));
        QCOMPARE(keys(logic), (QList<int>{1, 2, 3, 4}));
    }

    void updates_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<QStringList>("signalNames");

        // An added rule gives addTask alone; only changes and deletions also tell the panel.
        QTest::newRow("added") << "taskAdded" << rule(9) << QStringList{"addTask"};
        QTest::newRow("modified") << "taskModified" << rule(3) << QStringList{"updateTask", "panelTaskModified"};
        QTest::newRow("actors") << "taskActorModified" << "<logic l_id=\"3\"><actors/></logic>"
                                << QStringList{"updateTask", "panelTaskModified"};
        QTest::newRow("activated") << "taskActivated" << "<logic l_id=\"3\" active=\"0\"/>"
                                   << QStringList{"updateTask", "panelTaskModified"};
        QTest::newRow("deleted") << "taskDeleted" << "<logic l_id=\"3\"/>"
                                 << QStringList{"deleteTask", "panelTaskDeleted"};
        // From here on the rows expect no signal: an id that is not stored, a missing rule
        // element, an id of zero or below, or a tag the manager does not handle must leave the
        // model as it was.
        QTest::newRow("unknown id") << "taskModified" << rule(8) << QStringList();
        QTest::newRow("unknown id deleted") << "taskDeleted" << "<logic l_id=\"8\"/>" << QStringList();
        QTest::newRow("no rule element") << "taskActivated" << "" << QStringList();
        QTest::newRow("id zero added") << "taskAdded" << rule(0) << QStringList();
        QTest::newRow("negative id deleted") << "taskDeleted" << "<logic l_id=\"-3\"/>" << QStringList();
        QTest::newRow("unknown tag") << "taskDateModified" << rule(3) << QStringList();
    }

    void updates()
    {
        QFETCH(QString, command);
        QFETCH(QString, inner);
        QFETCH(QStringList, signalNames);

        LogicMgr mgr(nullptr);
        mgr.settingsLogicConfig(settings(rule(3, QStringLiteral("<actors><a actor_id=\"1\"/></actors><action>%1%2%3</action>")
                                                      .arg(cmd(1, 10, 1), cmd(2, 10, 2), cmd(3, 10, 3)))));
        // Kept to compare addresses later, and only in the case where rule 3 is modified, since a
        // deletion would leave it pointing to nothing.
        const LogicDataStruct *before = mgr.getTask(3);
        // One list collects all signals, so the comparison covers their order as well as their
        // names.
        QStringList emitted;
        QList<QPair<int, int>> panel;
        connect(&mgr, &LogicMgr::addTask, this, [&](int) { emitted << "addTask"; });
        connect(&mgr, &LogicMgr::updateTask, this, [&](int) { emitted << "updateTask"; });
        connect(&mgr, &LogicMgr::deleteTask, this, [&](int) { emitted << "deleteTask"; });
        connect(&mgr, &LogicMgr::panelTaskModified, this, [&](PanelActorTypes type, int id) {
            emitted << "panelTaskModified";
            panel.append({type, id});
        });
        connect(&mgr, &LogicMgr::panelTaskDeleted, this, [&](PanelActorTypes type, int id) {
            emitted << "panelTaskDeleted";
            panel.append({type, id});
        });
        mgr.updateLogicInfo(update(command, inner));
        QCOMPARE(emitted, signalNames);
        // The panel signals must carry both the logic task type and the id, because the panel
        // holds items of several types.
        for (const auto &p : qAsConst(panel))
            QCOMPARE(p, qMakePair(int(ActorLogicTask), 3));
        if (signalNames.isEmpty()) {
            // An update that was ignored must leave rule 3 alone in the map, with its three
            // commands.
            QCOMPARE(mgr.logicMap.keys(), QList<int>{3});
            QCOMPARE(mgr.logicMap.value(3).actions.count(), 3);
        }
        if (command == QLatin1String("taskModified") && !signalNames.isEmpty()) {
            // Refilled in place: the commands of the update only.
            QCOMPARE(mgr.getTask(3), before);
            QVERIFY(mgr.getTask(3)->actions.isEmpty());
            QVERIFY(mgr.getTask(3)->actors.isEmpty());
        }
        // This update carries only the watched actors. The missing actor_type must stay 10 and the
        // commands must remain, so attributes absent from the XML are not reset to 0 here.
        if (command == QLatin1String("taskActorModified")) {
            QVERIFY(mgr.getTask(3)->actors.isEmpty());
            QCOMPARE(mgr.getTask(3)->actor_type, 10);
            QCOMPARE(mgr.getTask(3)->actions.count(), 3);
        }
        // The row without a rule element uses this command too; there the rule has to stay active.
        if (command == QLatin1String("taskActivated"))
            QCOMPARE(mgr.getTask(3)->active, signalNames.isEmpty() ? 1 : 0);
    }

    void modifiedRuleKeepsExactlyItsNewCommands()
    {
        LogicMgr mgr(nullptr);
        mgr.settingsLogicConfig(settings(rule(3, QStringLiteral("<action>%1%2%3</action>")
                                                      .arg(cmd(1, 10, 1), cmd(2, 10, 2), cmd(3, 10, 3)))));
        // Three commands shrink to two. Merging by key would leave the old command 3 behind, so
        // the record's commands have to be cleared before they are read again.
        mgr.updateLogicInfo(update(QStringLiteral("taskModified"),
                                   rule(3, QStringLiteral("<action>%1%2</action>").arg(cmd(1, 30, 7), cmd(2, 30, 8)))));
        QCOMPARE(keys(mgr.logicMap.value(3)), (QList<int>{1, 2}));
        QCOMPARE(mgr.logicMap.value(3).actions.value(2).actor_id, 8);
    }

    void readdedIdReplacesTheRecord()
    {
        LogicMgr mgr(nullptr);
        mgr.settingsLogicConfig(settings(rule(3)));
        QSignalSpy added(&mgr, &LogicMgr::addTask);
        // Adding an id that is already stored replaces the record but still emits addTask, so
        // receivers must cope with an id they already know.
        mgr.updateLogicInfo(update(QStringLiteral("taskAdded"),
                                   rule(3, QStringLiteral("<actors><a actor_id=\"6\"/></actors>"))));
        QCOMPARE(mgr.logicMap.count(), 1);
        QCOMPARE(mgr.logicMap.value(3).actors, QList<int>{6});
        QCOMPARE(added.count(), 1);
    }

    void functionsAndMembers()
    {
        LogicMgr mgr(nullptr);
        mgr.settingsLogicConfig(settings(
            rule(2, QStringLiteral("<actors><a actor_id=\"5\"/></actors><action>%1%2%3</action>")
                        .arg(cmd(1, 90, 5), cmd(2, 30, 4), cmd(3, 90, 5)))
            + rule(4, QStringLiteral("<action>%1</action>").arg(cmd(1, 10, 6)))));
        QVERIFY(mgr.isFunctionUsed(5));
        // Rule 4 does have a target with id 6, but of type 10; the id counts as a function only
        // together with type 90.
        QVERIFY(!mgr.isFunctionUsed(6));
        const QMap<int, QList<int>> members = mgr.getTaskMembers(2);
        // One entry per command: the two commands on function 5 give its id twice.
        QCOMPARE(members.value(90), (QList<int>{5, 5}));
        QCOMPARE(members.value(30), QList<int>{4});
        QVERIFY(!members.contains(10)); // the watched circuit is no target
        QVERIFY(mgr.getTaskMembers(99).isEmpty());
        QCOMPARE(mgr.actorMembers(ActorLogicTask, 4).value(10), QList<int>{6});
        // Rule 4 exists, but the manager answers only for logic tasks, so the same id asked for
        // under another type gives nothing.
        QVERIFY(mgr.actorMembers(ActorCronTask, 4).isEmpty());
    }

    void names_data()
    {
        QTest::addColumn<bool>("config");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("prompt") << true << 0 << "Wybierz typ zdarzenia";
        QTest::newRow("weather") << true << 1 << "Deszcz Zmierzch Wiatr";
        // Kind 3 is a gap in the numbering and gets the same fallback text as an event beyond the
        // last one, 18.
        QTest::newRow("no kind 3") << true << 3 << "Nieznane zdarzenie";
        QTest::newRow("meters") << true << 9 << "Liczniki mediów";
        QTest::newRow("undefined") << false << 0 << "Niezdefiniowany";
        QTest::newRow("sunset") << false << 2 << "Zachód słońca";
        QTest::newRow("meter") << false << 18 << "Licznik przekroczył wartość";
        QTest::newRow("beyond") << false << 19 << "Nieznane zdarzenie";
    }

    void names()
    {
        QFETCH(bool, config);
        QFETCH(int, value);
        QFETCH(QString, name);
        LogicMgr mgr(nullptr);
        QCOMPARE(config ? mgr.getLogicConfigName(value) : mgr.getLogicName(value), name);
        // The same name must also come through the table lookup that the actor directory uses.
        QCOMPARE(*mgr.tableName(config ? NameTable::LogicConfig : NameTable::Logic, value), name);
    }

    void namesInEnglish()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral("velmorapanel_en"), QStringLiteral(":/translations/")));
        // Installed before the manager is created, so the names come out translated whether they
        // are read at construction or on request.
        QCoreApplication::installTranslator(&translator);
        LogicMgr mgr(nullptr);
        const QString kind = mgr.getLogicConfigName(LogicConfigCounter);
        const QString event = mgr.getLogicName(LogicTempBelow);
        // Removed before the comparisons, because a failing QCOMPARE returns from the function at
        // once and would leave the translator installed for the tests that follow.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(kind, QStringLiteral("Utility meters"));
        QCOMPARE(event, QStringLiteral("Temperature below"));
    }

    void addressesJoinTheEmailListOnceUnderAFreeKey()
    {
        QMap<int, QString> &list = Singleton::getInstance()->emailList;
        list.insert(1, QStringLiteral("a@b.pl"));
        list.insert(3, QStringLiteral("c@d.pl")); // keys need not run without gaps
        LogicMgr mgr(nullptr);
        // Rules 1 and 2 share an address, which is added once under key 4, one above the highest
        // key in use; the free key 2 is not filled. The address of rule 5 differs from a listed
        // one only in case and counts as new, under key 5. Rule 6 has no address and adds nothing,
        // so four entries remain.
        mgr.settingsLogicConfig(settings(rule(1, QString(), QStringLiteral("email=\"x@y.pl\""))
                                         + rule(2, QString(), QStringLiteral("email=\"x@y.pl\""))
                                         + rule(5, QString(), QStringLiteral("email=\"C@d.pl\""))
                                         + rule(6)));
        QCOMPARE(list.value(1), QStringLiteral("a@b.pl"));
        QCOMPARE(list.value(3), QStringLiteral("c@d.pl"));
        QCOMPARE(list.value(4), QStringLiteral("x@y.pl"));
        QCOMPARE(list.value(5), QStringLiteral("C@d.pl"));
        QCOMPARE(list.count(), 4);
    }
};

TARVO_TEST(LogicMgrTest)
#include "logic-mgr-test.moc"
