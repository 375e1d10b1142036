/*
 * Feeds XML elements to a ControlPanelMgr and checks the icon, unit and function maps, the ready
 * signal and the lookup results that follow. Each test method builds its own manager and calls
 * load() first, so no state passes between tests and the expected ids come from the same starting
 * documents. Tests then hand further elements to the manager's handlers and read the public maps
 * directly to see what changed. Two of the tests are table-driven: Qt Test calls the method with
 * the _data suffix first and then runs the body once per row.
 */
#include "common/test-registry.h"
#include "panels/control-panel-mgr.h"
#include "panel-fixture.h"

#include <QtTest>

using namespace PanelFixture;

// The wall-panel model: documents in, records, updates and lookups out.
class ControlPanelMgrTest : public QObject
{
    Q_OBJECT

private:
    // Gives the manager both starting documents, the icon and unit one before the function one.
    // The tests rely on both being present, since units refer to functions by id.
    void load(ControlPanelMgr &mgr)
    {
        mgr.xmlIconConfig(element(panelConfig()));
        mgr.xmlFunctionConfig(element(functionConfig()));
    }

    // Names just the ids of a command map, so that an assertion can compare ids and their order
    // without looking at the records.
    static QList<int> keys(const ControlPanelCmdMap &map) { return map.keys(); }

private slots:

    void readsUnitsIconsAndCatalogue()
    {
        ControlPanelMgr mgr(nullptr);
        // The spy has to be connected before load(), because it counts only signals emitted after
        // its creation. One signal is expected for the pair of documents, not one for each.
        QSignalSpy ready(&mgr, &ControlPanelMgr::settingsControlPanelReady);
        load(mgr);
        QCOMPARE(ready.count(), 1);
        // List comparison is sensitive to order, so these checks also require the ids to come out
        // ascending.
        QCOMPARE(mgr.iconMap.keys(), QList<int>({5, 6, 7}));
        QCOMPARE(mgr.iconMap.value(6).angle, 90);
        QCOMPARE(mgr.vrmMap.keys(), QList<int>({1, 2}));
        // Slots in order_id order, whatever their document order.
        QCOMPARE(mgr.getVrmFunctions(2), QList<int>({4, 4, 9}));
        // value() yields a default record for a missing key, so a lost entry shows up here as a
        // wrong number and not as a crash.
        QCOMPARE(mgr.vrmMap.value(2).functions.value(3).temp_function, 1);
        QCOMPARE(mgr.functionMap.keys(), QList<int>({3, 4, 9}));
        const ControlPanelFunctionData f = mgr.functionMap.value(4);
        // A pair listed twice is kept once; ids of a type keep document order.
        QCOMPARE(f.members.value(10), QList<int>({2, 1}));
        QCOMPARE(f.members.value(30), QList<int>({1}));
        QCOMPARE(mgr.functionMap.value(9).downShortTempCmd.value(1).rooms, QList<int>({1, 2}));
        QCOMPARE(mgr.functionMap.value(9).user_function, 1);
        QCOMPARE(f.upShortEventCmd.value(1).actor_type, 110);
    }

    // Each row names a command of function 4 by button mode and cmd_id, then lists the expected
    // numbers in the order v1, v2, v3, cmd_time, cmd_program, cmd_color, cmd_pause.
    void unpacksCmdData_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("cmd_id");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("seven parts") << 1 << 1 << QList<int>({10, 20, 30, 400, 1, 2, 3});
        // A text that is too short is dropped as a whole: the parts it does have are not used, and
        // the command ends up with 100, 100, 100, 200, 0, 0, 0.
        QTest::newRow("six parts give the defaults") << 1 << 2 << QList<int>({100, 100, 100, 200, 0, 0, 0});
        QTest::newRow("eight parts use seven") << 2 << 1 << QList<int>({1, 2, 3, 4, 5, 6, 7});
        // The empty second part still holds its place. It becomes v2 = 0 and the 3 after it stays
        // in v3, so nothing shifts left.
        QTest::newRow("an empty part is 0") << 7 << 3 << QList<int>({1, 0, 3, 4, 5, 6, 7});
        QTest::newRow("an empty text") << 7 << 5 << QList<int>({100, 100, 100, 200, 0, 0, 0});
    }

    void unpacksCmdData()
    {
        QFETCH(int, mode);
        QFETCH(int, cmd_id);
        QFETCH(QList<int>, values);
        ControlPanelMgr mgr(nullptr);
        load(mgr);
        ControlPanelCmdData *cmd = nullptr;
        // The record is returned through the last argument, and the bool says whether it was
        // found. QVERIFY leaves the method on failure, so cmd is not dereferenced below after a
        // failed lookup.
        QVERIFY(mgr.getCommandPointer(4, cmd_id, mode, &cmd));
        QCOMPARE(QList<int>({cmd->v1, cmd->v2, cmd->v3, cmd->cmd_time, cmd->cmd_program, cmd->cmd_color, cmd->cmd_pause}),
                 values);
    }

    void aLaterBatchReplacesTheWholeSet()
    {
        ControlPanelMgr mgr(nullptr);
        load(mgr);
        // The second batch shares no valid id with the first, so leftovers would show up in the
        // key lists. The entries with icon_id 0 and vrm_id -1 must leave no record.
        mgr.xmlIconConfig(element(QStringLiteral(
            "<panelConfig><icons><i vrm_id=\"8\" icon_id=\"9\" f_id=\"1\"/><i icon_id=\"0\"/></icons>"
            "<f2vrm><vrm vrm_id=\"8\" name=\"Salon\"/><vrm vrm_id=\"-1\" name=\"x\"/></f2vrm></panelConfig>")));
        mgr.xmlFunctionConfig(element(QStringLiteral("<panelFunctionConfig><f funct_id=\"11\" name=\"Nowa\"/>"
                                                     "</panelFunctionConfig>")));
        QCOMPARE(mgr.iconMap.keys(), QList<int>({9}));
        QCOMPARE(mgr.vrmMap.keys(), QList<int>({8}));
        QCOMPARE(mgr.functionMap.keys(), QList<int>({11}));
    }

    void commandUpdates()
    {
        ControlPanelMgr mgr(nullptr);
        load(mgr);
        // Takes the handler as a member pointer, as the update handlers used here share one
        // signature. It works on the same manager throughout, so each step below starts from the
        // result of the steps before it.
        auto apply = [&mgr](void (ControlPanelMgr::*handler)(QDomElement), const QString &xml) {
            (mgr.*handler)(element(xml));
        };
        // An add under a new id appends, under an existing id replaces.
        apply(&ControlPanelMgr::cmdAdded, QStringLiteral("<addCommand><cmd cmd_id=\"3\" funct_id=\"4\" button_mode=\"1\""
                                                         " actor_type=\"20\" actor_id=\"7\" cmd_type=\"10\"/></addCommand>"));
        // Button mode 1 selects upShortCmd, which held commands 1 and 2 after loading.
        QCOMPARE(keys(mgr.functionMap.value(4).upShortCmd), QList<int>({1, 2, 3}));
        apply(&ControlPanelMgr::cmdAdded, QStringLiteral("<addCommand><cmd cmd_id=\"2\" funct_id=\"4\" button_mode=\"1\""
                                                         " actor_type=\"20\" actor_id=\"8\" cmd_type=\"10\"/></addCommand>"));
        // The size stays at 3 because id 2 was already taken, while the new actor_id 8 shows that
        // the record itself was exchanged.
        QCOMPARE(mgr.functionMap.value(4).upShortCmd.size(), 3);
        QCOMPARE(mgr.functionMap.value(4).upShortCmd.value(2).actor_id, 8);
        // Modify re-reads in place.
        apply(&ControlPanelMgr::cmdModified, QStringLiteral("<modCommand><cmd cmd_id=\"2\" funct_id=\"4\" button_mode=\"1\""
                                                            " actor_type=\"20\" actor_id=\"9\" cmd_type=\"12\""
                                                            " cmd_data=\"50x0x255x300x2x0x0\"/></modCommand>"));
        QCOMPARE(mgr.functionMap.value(4).upShortCmd.value(2).cmd_type, 12);
        // The third part of 50x0x255x300x2x0x0 lands in v3, so a modify unpacks cmd_data just as
        // the initial load does.
        QCOMPARE(mgr.functionMap.value(4).upShortCmd.value(2).v3, 255);
        // Delete.
        apply(&ControlPanelMgr::cmdDeleted, QStringLiteral("<delCommand><cmd cmd_id=\"1\" funct_id=\"4\" button_mode=\"1\"/>"
                                                           "</delCommand>"));
        QCOMPARE(keys(mgr.functionMap.value(4).upShortCmd), QList<int>({2, 3}));
        // Members are replaced; none leaves none.
        apply(&ControlPanelMgr::updateMembers, QStringLiteral("<updateMembers><f funct_id=\"4\"/></updateMembers>"));
        QVERIFY(mgr.functionMap.value(4).members.isEmpty());
        // Temperature delete of a mode without a list: nothing.
        apply(&ControlPanelMgr::tempCmdDeleted,
              QStringLiteral("<delTempCommand><c cmd_id=\"1\" funct_id=\"9\" button_mode=\"3\"/></delTempCommand>"));
        // The temperature command with the same cmd_id under button mode 2 must survive, so the id
        // alone must not decide what is deleted.
        QCOMPARE(mgr.functionMap.value(9).downShortTempCmd.size(), 1);
        apply(&ControlPanelMgr::tempCmdModified,
              QStringLiteral("<modTempCommand><c cmd_id=\"1\" funct_id=\"9\" button_mode=\"2\" sp_id=\"3\">"
                             "<rooms><r room_id=\"5\"/></rooms></c></modTempCommand>"));
        // The room list went from 1, 2 to 5: a modify replaces the rooms and does not merge them.
        QCOMPARE(mgr.functionMap.value(9).downShortTempCmd.value(1).rooms, QList<int>({5}));
        apply(&ControlPanelMgr::eventCmdAdded,
              QStringLiteral("<addEventCommand><cmd cmd_id=\"2\" funct_id=\"4\" button_mode=\"1\" actor_type=\"120\""
                             " actor_id=\"3\" cmd_type=\"1\"/></addEventCommand>"));
        // Event commands use the same button_mode numbers as plain ones but live in their own map,
        // so mode 1 leads to upShortEventCmd here.
        QCOMPARE(mgr.functionMap.value(4).upShortEventCmd.value(2).actor_type, 120);
    }

    // The list being reordered starts with command 3 for actor 1 and command 5 for actor 2. The
    // actor ids show which record ended up under which key.
    void reorderRekeysOrChangesNothing_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("actors");
        // Command 5 moves to key 1 and command 3 to key 2, so reading the keys in order gives
        // actors 2, 1.
        QTest::newRow("swap") << QStringLiteral("<c cmd_id=\"5\" order_id=\"1\"/><c cmd_id=\"3\" order_id=\"2\"/>")
                              << QList<int>({1, 2}) << QList<int>({2, 1});
        // The new list is built only from the commands named in the message, so command 3, left
        // out here, is gone afterwards.
        QTest::newRow("only one listed") << QStringLiteral("<c cmd_id=\"5\" order_id=\"1\"/>") << QList<int>({1})
                                         << QList<int>({2});
        // One unknown id rejects the whole message. Command 5 was valid and came first, yet it
        // keeps its old key, so no half-applied order can remain.
        QTest::newRow("unknown second") << QStringLiteral("<c cmd_id=\"5\" order_id=\"1\"/><c cmd_id=\"8\" order_id=\"2\"/>")
                                        << QList<int>({3, 5}) << QList<int>({1, 2});
        // The later entry wins: command 5 ends up under key 2 alone and is not duplicated under
        // key 1.
        QTest::newRow("listed twice") << QStringLiteral("<c cmd_id=\"5\" order_id=\"1\"/><c cmd_id=\"5\" order_id=\"2\"/>")
                                      << QList<int>({2}) << QList<int>({2});
    }

    void reorderRekeysOrChangesNothing()
    {
        QFETCH(QString, children);
        // Within this method the fetched list hides the static keys() helper, which is why the map
        // is asked for its keys directly below.
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, actors);
        ControlPanelMgr mgr(nullptr);
        load(mgr);
        mgr.cmdOrderChanged(element(QStringLiteral("<saveCmdOrder><f button_mode=\"7\" funct_id=\"4\">") + children
                                    + QStringLiteral("</f></saveCmdOrder>")));
        const ControlPanelCmdMap map = mgr.functionMap.value(4).stopCmd;
        QCOMPARE(map.keys(), keys);
        QList<int> got;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // The id stored inside the record has to follow the new key, otherwise the two would
            // disagree about which command this is.
            QCOMPARE(it.value().cmd_id, it.key());
            got.append(it.value().actor_id);
        }
        QCOMPARE(got, actors);
    }

    void functionUpdates()
    {
        ControlPanelMgr mgr(nullptr);
        load(mgr);
        mgr.functionModified(element(QStringLiteral("<functionModified><f funct_id=\"4\" name=\"N\" description=\"D\"/>"
                                                    "</functionModified>")));
        QCOMPARE(mgr.getNameById(4), QStringLiteral("N"));
        // A modify touches the texts only, so the two loaded commands are still there.
        QCOMPARE(mgr.functionMap.value(4).upShortCmd.size(), 2);
        // Restored: commands and members from the payload; name and flag kept.
        mgr.functionRestored(element(QStringLiteral("<functionRestored><f funct_id=\"4\"><members><m actor_type=\"10\""
                                                    " actor_id=\"3\"/></members></f></functionRestored>")));
        const ControlPanelFunctionData f = mgr.functionMap.value(4);
        // The payload lists no commands, so the loaded ones must disappear and not be kept
        // alongside the restored members.
        QVERIFY(f.upShortCmd.isEmpty() && f.stopCmd.isEmpty() && f.upShortEventCmd.isEmpty());
        QCOMPARE(f.members.value(10), QList<int>({3}));
        QCOMPARE(f.name, QStringLiteral("N"));
        // An add under an existing id replaces the record: no commands. An
        // added function is the user's, whatever the confirmation says.
        mgr.functionAdded(element(QStringLiteral("<functionAdded><f funct_id=\"9\" name=\"Nowa\" description=\"x\"/>"
                                                 "</functionAdded>")));
        QCOMPARE(mgr.functionMap.value(9).name, QStringLiteral("Nowa"));
        QVERIFY(mgr.functionMap.value(9).downShortTempCmd.isEmpty());
        QCOMPARE(mgr.functionMap.value(9).user_function, 1);
        mgr.functionDeleted(element(QStringLiteral("<functionDeleted><f funct_id=\"9\"/></functionDeleted>")));
        QVERIFY(!mgr.functionMap.contains(9));
        // Unit slots replaced; the unit's name kept.
        mgr.vrmUpdated(element(QStringLiteral("<vrmUpdated><v vrm_id=\"2\">") + slot(3, 1, QStringLiteral("Rolety"))
                               + QStringLiteral("</v></vrmUpdated>")));
        // The unit held 4, 4, 9 before. The payload's single slot takes the place of all three.
        QCOMPARE(mgr.getVrmFunctions(2), QList<int>({3}));
        QCOMPARE(mgr.getVrmName(2), QStringLiteral("Hall"));
    }

    void unknownIdsAreLoggedAndChangeNothing()
    {
        ControlPanelMgr mgr(nullptr);
        load(mgr);
        // Expected messages must be registered before the call that logs them, and a registered
        // message that never arrives fails the test. This one call logs twice: first the lookup,
        // then the handler that used it.
        QTest::ignoreMessage(QtWarningMsg, "ControlPanelMgr::getVrmPointer there is no vrm_id: 42");
        QTest::ignoreMessage(QtWarningMsg, "ControlPanelMgr::vrmUpdated there is no such vrm_id: 42");
        mgr.vrmUpdated(element(QStringLiteral("<vrmUpdated><v vrm_id=\"42\"/></vrmUpdated>")));
        QCOMPARE(mgr.vrmMap.size(), 2);
        ControlPanelCmdData *cmd = nullptr;
        QTest::ignoreMessage(QtWarningMsg, "ControlPanelMgr::getCommandPointer unknown button_mode: 4");
        QVERIFY(!mgr.getCommandPointer(4, 1, 4, &cmd));
        // A failed lookup must leave the caller's pointer as it was, here null.
        QVERIFY(!cmd);
        QTest::ignoreMessage(QtWarningMsg, "ControlPanelMgr::getNameById there is no function funct_id: 99");
        QCOMPARE(mgr.getNameById(99), QString());
        // An update without a payload reaches no record.
        QTest::ignoreMessage(QtWarningMsg, "ControlPanelMgr::getFunctionPointer there is no function funct_id: 0");
        QTest::ignoreMessage(QtWarningMsg, "ControlPanelMgr::cmdDeleted there is no function funct_id: 0");
        mgr.cmdDeleted(element(QStringLiteral("<delCommand/>")));
        QVERIFY(!mgr.hasVrmFunction(77, 4));
        // Asking about unit 77 must not create it: a lookup that inserted a default entry would
        // raise the size to 3.
        QCOMPARE(mgr.vrmMap.size(), 2);
    }

    void usageLookups()
    {
        ControlPanelMgr mgr(nullptr);
        load(mgr);
        // The -1 is a marker: a successful lookup overwrites it with the id of the using function,
        // and a failed one must leave it alone.
        int funct_id = -1;
        QVERIFY(mgr.isTempProgUsed(12, &funct_id));
        QCOMPARE(funct_id, 3);
        funct_id = -1;
        QVERIFY(!mgr.isTempProgUsed(13, &funct_id));
        QCOMPARE(funct_id, -1);
        QVERIFY(mgr.isTaskUsed(ActorCronTask, 5, &funct_id));
        QCOMPARE(funct_id, 4);
        funct_id = -1;
        // The same id 5 was found as a cron task just above, so the actor type has to match as
        // well as the id.
        QVERIFY(!mgr.isTaskUsed(ActorLogicTask, 5, &funct_id));
        QCOMPARE(funct_id, -1);
        // A unit appears once per slot that holds the function. Hall has function 4 in two slots
        // and is therefore listed twice.
        QCOMPARE(mgr.getVrmListByFunction(4), QStringList({QStringLiteral("Kuchnia"), QStringLiteral("Hall"),
                                                           QStringLiteral("Hall")}));
        QVERIFY(mgr.getVrmListByFunction(3).isEmpty());
        QVERIFY(mgr.hasVrmFunction(2, 9));
        QVERIFY(!mgr.hasVrmFunction(1, 9));
        // What the plan and the pickers read through the directory.
        QCOMPARE(mgr.actorMembers(ActorPanelFunction, 4).value(10), QList<int>({2, 1}));
        QCOMPARE(mgr.actorRecords(ActorPanelFunction).size(), 3);
        QCOMPARE(mgr.actorIcons(ActorPanelIcon).first().owner_id, 2);
        QCOMPARE(*mgr.actorText(ActorPanelFunction, ActorSource::Text::Name, 9), QStringLiteral("Ciepło"));
        mgr.clear();
        QVERIFY(mgr.functionMap.isEmpty() && mgr.iconMap.isEmpty() && mgr.vrmMap.isEmpty());
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its generated moc code has to be
// included here, after the class definition.
TARVO_TEST(ControlPanelMgrTest)
#include "control-panel-mgr-test.moc"
