#include "command-page-rig.h"
#include "common/test-registry.h"
#include "simulator/sim-server.h"

using namespace CommandPageRig;

// The three command pages of a panel function while another panel changes
// the commands of the same function: the command loaded, its unsaved change
// and an unsaved order stay, so that the next tap sends what the user chose;
// another panel's change of the loaded command leaves the user's change, and
// its delete, or its order that leaves the command out, leaves nothing
// loaded.
// The page's own answers do what its requests were for, however late they
// come, while the page still shows what they were sent from; what the user
// went on to, or changed again, meanwhile stays.
class CommandPagesOtherPanelE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void theUsersWorkStays_data()
    {
        // The page of function 7 ("Goście") and its up-short press, and what
        // the user did there (PressRig::prepare).
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("setup");
        // The user's own tap: "save", "delete", "add"; or the other panel's
        // request.
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        // After the confirmation: the rows' ids and the command loaded.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("loaded");
        // What the next tap sends (on "Zapisz zmiany" after "edit" and
        // "order", "Usuń" after "loaded", "Dodaj" after "compose"); empty:
        // nothing.
        QTest::addColumn<QString>("sent");

        const QString userEdit = devCommand(QStringLiteral("modCommand"), 1, 8, 2);
        const QString addHall = devCommand(QStringLiteral("addCommand"), 0, 8, 1);
        QTest::newRow("devices: another panel's delete of another command")
            << "dev" << "edit" << "" << deleted(QStringLiteral("delCommand"), 3) << QList<int>{1, 2, 4, 5} << 1
            << userEdit;
        QTest::newRow("devices: another panel's delete of the loaded command")
            << "dev" << "edit" << "" << deleted(QStringLiteral("delCommand"), 1) << QList<int>{2, 3, 4, 5} << 0
            << "";
        QTest::newRow("devices: another panel's delete, an unsaved order")
            << "dev" << "order" << "" << deleted(QStringLiteral("delCommand"), 3) << QList<int>{2, 4, 5, 1} << 0
            << order(QStringLiteral("saveCmdOrder"), {2, 4, 5, 1});
        QTest::newRow("devices: another panel's delete in another press")
            << "dev" << "loaded" << "" << deleted(QStringLiteral("delCommand"), 1, 2) << QList<int>{1, 2, 3, 4, 5}
            << 1 << deleted(QStringLiteral("delCommand"), 1);
        QTest::newRow("devices: another panel's add")
            << "dev" << "edit" << "" << devCommand(QStringLiteral("addCommand"), 0, 2, 1)
            << QList<int>{1, 2, 3, 4, 5, 6} << 1 << userEdit;
        QTest::newRow("devices: another panel's add, an unsaved order")
            << "dev" << "order" << "" << devCommand(QStringLiteral("addCommand"), 0, 2, 1)
            << QList<int>{2, 3, 4, 5, 1, 6} << 0 << order(QStringLiteral("saveCmdOrder"), {2, 3, 4, 5, 1, 6});
        QTest::newRow("devices: another panel's change of another command")
            << "dev" << "edit" << "" << devCommand(QStringLiteral("modCommand"), 3, 2, 1)
            << QList<int>{1, 2, 3, 4, 5} << 1 << userEdit;
        // The user's kind stays, and with it the target and parameters it
        // was chosen for.
        QTest::newRow("devices: another panel's change of the loaded command")
            << "dev" << "edit" << "" << devCommand(QStringLiteral("modCommand"), 1, 2, 1)
            << QList<int>{1, 2, 3, 4, 5} << 1 << userEdit;
        QTest::newRow("devices: another panel's order")
            << "dev" << "edit" << "" << order(QStringLiteral("saveCmdOrder"), {5, 4, 3, 2, 1})
            << QList<int>{1, 2, 3, 4, 5} << 5 << devCommand(QStringLiteral("modCommand"), 5, 8, 2);
        QTest::newRow("devices: another panel's order, an unsaved order")
            << "dev" << "order" << "" << order(QStringLiteral("saveCmdOrder"), {5, 4, 3, 2, 1})
            << QList<int>{4, 3, 2, 1, 5} << 0 << order(QStringLiteral("saveCmdOrder"), {4, 3, 2, 1, 5});
        QTest::newRow("devices: another panel's order that leaves out the loaded command")
            << "dev" << "edit" << "" << order(QStringLiteral("saveCmdOrder"), {5, 4, 3, 2}) << QList<int>{1, 2, 3, 4}
            << 0 << "";
        QTest::newRow("devices: another panel's order that leaves out the loaded command, no edit")
            << "dev" << "loaded" << "" << order(QStringLiteral("saveCmdOrder"), {2, 3}) << QList<int>{1, 2} << 0
            << "";
        QTest::newRow("devices: its own delete")
            << "dev" << "loaded" << "delete" << "" << QList<int>{2, 3, 4, 5} << 2
            << deleted(QStringLiteral("delCommand"), 2);
        QTest::newRow("devices: its own change")
            << "dev" << "edit" << "save" << "" << QList<int>{1, 2, 3, 4, 5} << 1 << "";
        QTest::newRow("devices: its own add")
            << "dev" << "compose" << "add" << "" << QList<int>{1, 2, 3, 4, 5, 6} << 0 << addHall;
        QTest::newRow("devices: its own order")
            << "dev" << "order" << "save" << "" << QList<int>{1, 2, 3, 4, 5} << 0 << "";
        QTest::newRow("events: another panel's delete of the loaded command")
            << "event" << "edit" << "" << deleted(QStringLiteral("delEventCommand"), 1) << QList<int>{2, 3} << 0 << "";
        QTest::newRow("events: another panel's order that leaves out the loaded command")
            << "event" << "edit" << "" << order(QStringLiteral("saveEventCmdOrder"), {3, 2}) << QList<int>{1, 2} << 0
            << "";
        QTest::newRow("events: another panel's change of another command")
            << "event" << "edit" << ""
            << "<modEventCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"3\" actor_type=\"120\" actor_id=\"2\""
               " cmd_type=\"100\" cmd_data=\"100x100x100x200x0x0x0\"/></modEventCommand>"
            << QList<int>{1, 2, 3} << 1
            << "<modEventCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" actor_type=\"110\" actor_id=\"1\""
               " cmd_type=\"100\" cmd_data=\"100x100x100x200x0x0x0\"/></modEventCommand>";
        QTest::newRow("temperature: another panel's add")
            << "temp" << "edit" << ""
            << "<addTempCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"0\" sp_id=\"1\"><rooms><r room_id=\"1\"/>"
               "</rooms></cmd></addTempCommand>"
            << QList<int>{1, 2} << 1
            << "<modTempCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" sp_id=\"2\"><rooms><r room_id=\"3\"/>"
               "</rooms></cmd></modTempCommand>";
    }

    void theUsersWorkStays()
    {
        QFETCH(QString, page);
        QFETCH(QString, setup);
        QFETCH(QString, own);
        QFETCH(QString, other);
        QFETCH(QList<int>, rows);
        QFETCH(int, loaded);
        QFETCH(QString, sent);
        PressRig rig;
        QVERIFY(rig.open(page));
        QVERIFY2(rig.prepare(setup), qPrintable(setup));
        QPushButton *next = rig.button(setup == QLatin1String("loaded")    ? QStringLiteral("delete")
                                       : setup == QLatin1String("compose") ? QStringLiteral("add")
                                                                           : QStringLiteral("save"));

        MainWindow *window = rig.session.window.get();
        PanelUpdates updates(window);
        const int before = updates.count();
        E2eRig::AnotherPanel otherPanel(rig.session);
        if (own.isEmpty()) {
            QVERIFY(otherPanel.connect());
            QVERIFY(otherPanel.send(panelRequest(other)));
        } else {
            E2eRig::tap(rig.button(own));
        }
        // A device command's change is followed by the function's members.
        QVERIFY(updates.waitUntil(before + (page == QLatin1String("dev") ? 2 : 1), waitMs));

        rig.checkShown(rows, loaded, setup == QLatin1String("compose"));
        if (QTest::currentTestFailed())
            return;

        rig.session.requests.clear();
        E2eRig::checkTapSends(rig.session, next, QStringLiteral("panel"), sent, waitMs);
    }

    void aLateOwnAnswerLeavesWhatTheUserWentOn_data()
    {
        // The devices page of function 7 and its up-short press, what the
        // user did there (PressRig::prepare), and the own tap whose answer
        // comes late.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("own");
        // What the user does before the answer comes (PressRig::run).
        QTest::addColumn<QStringList>("then");
        // After the answer: the rows' ids, the command loaded, and whether
        // a command is being built (add lit) and the save is offered.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<bool>("building");
        QTest::addColumn<bool>("offered");
        // The next tap ("save", "delete", "add") and what it sends; empty:
        // nothing.
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("sent");

        const QStringList editSecond{QStringLiteral("load:2"), QStringLiteral("kind:%1").arg(int(CmdDimOff))};
        const auto secondOff = [](int cmd_id) {
            return QStringLiteral("<modCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"%1\" actor_type=\"20\""
                                  " actor_id=\"7\" actor_vendor=\"2\" cmd_type=\"%2\" cmd_data=\"180x255x255x500x0x0x0\"/>"
                                  "</modCommand>")
                .arg(cmd_id)
                .arg(int(CmdDimOff));
        };
        QTest::newRow("its change")
            << "edit" << "save" << QStringList() << QList<int>{1, 2, 3, 4, 5} << 1 << false << false << "save" << "";
        QTest::newRow("its change, changed again")
            << "edit" << "save" << QStringList{QStringLiteral("kind:%1").arg(int(CmdOn))} << QList<int>{1, 2, 3, 4, 5}
            << 1 << false << true << "save" << devCommand(QStringLiteral("modCommand"), 1, 8, 1);
        QTest::newRow("its change, changed again and back")
            << "edit" << "save"
            << QStringList{QStringLiteral("kind:%1").arg(int(CmdOn)), QStringLiteral("kind:%1").arg(int(CmdOff))}
            << QList<int>{1, 2, 3, 4, 5} << 1 << false << false << "save" << "";
        QTest::newRow("its delete")
            << "loaded" << "delete" << QStringList() << QList<int>{2, 3, 4, 5} << 2 << false << false << "delete"
            << deleted(QStringLiteral("delCommand"), 2);
        QTest::newRow("its delete, another command changed")
            << "loaded" << "delete" << editSecond << QList<int>{2, 3, 4, 5} << 2 << false << true << "save"
            << secondOff(2);
        QTest::newRow("its delete, another command being built")
            << "loaded" << "delete" << QStringList{QStringLiteral("cancel"), QStringLiteral("compose")}
            << QList<int>{2, 3, 4, 5} << 0 << true << false << "add"
            << devCommand(QStringLiteral("addCommand"), 0, 8, 1);
        QTest::newRow("its order")
            << "order" << "save" << QStringList() << QList<int>{1, 2, 3, 4, 5} << 0 << false << false << "save" << "";
        QTest::newRow("its order, rows moved again")
            << "order" << "save" << QStringList{QStringLiteral("order")} << QList<int>{2, 3, 4, 5, 1} << 0 << false
            << true << "save" << order(QStringLiteral("saveCmdOrder"), {2, 3, 4, 5, 1});
        QTest::newRow("its order, a command changed")
            << "order" << "save" << editSecond << QList<int>{1, 2, 3, 4, 5} << 1 << false << true << "save"
            << secondOff(1);
        QTest::newRow("its add, a command changed")
            << "compose" << "add" << editSecond << QList<int>{1, 2, 3, 4, 5, 6} << 2 << false << true << "save"
            << secondOff(2);
    }

    // The controller answers the page's own tap later than the three
    // seconds a page once waited.
    void aLateOwnAnswerLeavesWhatTheUserWentOn()
    {
        QFETCH(QString, setup);
        QFETCH(QString, own);
        QFETCH(QStringList, then);
        QFETCH(QList<int>, rows);
        QFETCH(int, loaded);
        QFETCH(bool, building);
        QFETCH(bool, offered);
        QFETCH(QString, next);
        QFETCH(QString, sent);
        PressRig rig;
        QVERIFY(rig.open(QStringLiteral("dev")));
        QVERIFY2(rig.prepare(setup), qPrintable(setup));

        PanelUpdates updates(rig.session.window.get());
        const int before = updates.count();
        rig.session.server->options().replyDelayMs = lateMs;
        E2eRig::tap(rig.button(own));
        for (const QString &step : qAsConst(then))
            QVERIFY2(rig.run(step), qPrintable(step));
        QVERIFY2(updates.count() == before, "the answer came before the user was done");
        // A device command's change is followed by the function's members.
        QVERIFY(updates.waitUntil(before + 2, waitMs));
        rig.session.server->options().replyDelayMs = 0;

        rig.checkShown(rows, loaded, building);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(rig.shown.save->isEnabled(), offered);
        QCOMPARE(rig.shown.save->property("active").toBool(), offered);
        rig.session.requests.clear();
        E2eRig::checkTapSends(rig.session, rig.button(next), QStringLiteral("panel"), sent, waitMs);
    }

    void aSaveWaitingForItsAnswer_data()
    {
        // The page of function 7 and its up-short press, its first command
        // loaded and changed (PressRig::prepare "edit"), then saved.
        QTest::addColumn<QString>("page");
        // The controller never answers that save, or answers it this late.
        QTest::addColumn<bool>("unanswered");
        QTest::addColumn<int>("delay");
        // What the user does next (PressRig::run): before a late answer,
        // after an answer with no delay.
        QTest::addColumn<QStringList>("then");
        // Another panel's request after that, if any.
        QTest::addColumn<QString>("other");
        // Then, with the first command loaded: its target (on the
        // temperature page its program; -1: not looked at), its kind, and
        // whether its save is offered.
        QTest::addColumn<int>("actor");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("offered");
        // What the next "Zapisz zmiany" sends; empty: nothing.
        QTest::addColumn<QString>("sent");

        const QString otherChange = devCommand(QStringLiteral("modCommand"), 1, 2, int(CmdOn));
        const QString hallOffAt2 = devCommand(QStringLiteral("modCommand"), 1, 2, int(CmdOff));
        const QStringList reopened{QStringLiteral("load:2"), QStringLiteral("load:1")};
        QTest::newRow("devices: never answered, then another panel's change")
            << "dev" << true << 0 << QStringList() << otherChange << 2 << int(CmdOn) << false << "";
        QTest::newRow("devices: never answered, changed since, then another panel's change")
            << "dev" << true << 0 << QStringList{QStringLiteral("target:2")} << otherChange << 2 << int(CmdOff) << true
            << hallOffAt2;
        QTest::newRow("devices: answered, then another panel's change")
            << "dev" << false << 0 << QStringList() << otherChange << 2 << int(CmdOn) << false << "";
        QTest::newRow("devices: opened again before its answer")
            << "dev" << false << lateMs << reopened << "" << 8 << int(CmdOff) << false << "";
        QTest::newRow("devices: opened again before its answer, changed again")
            << "dev" << false << lateMs << reopened + QStringList{QStringLiteral("target:2")} << "" << 2 << int(CmdOff)
            << true << hallOffAt2;
        QTest::newRow("devices: opened again after its answer")
            << "dev" << false << 0 << reopened << "" << 8 << int(CmdOff) << false << "";
        QTest::newRow("events: never answered, then another panel's change")
            << "event" << true << 0 << QStringList()
            << "<modEventCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" actor_type=\"110\" actor_id=\"1\""
               " cmd_type=\"101\" cmd_data=\"100x100x100x200x0x0x0\"/></modEventCommand>"
            << -1 << int(CmdTaskActivate) << false << "";
        QTest::newRow("temperature: opened again before its answer, changed again")
            << "temp" << false << lateMs
            << QStringList{QStringLiteral("cancel"), QStringLiteral("load:1"), QStringLiteral("room:1")} << "" << 2 << 0
            << true
            << "<modTempCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" sp_id=\"2\"><rooms><r room_id=\"3\"/>"
               "<r room_id=\"1\"/></rooms></cmd></modTempCommand>";
    }

    // A save that waits for its answer: a command opened again shows what
    // was sent, and an answer with other values than were sent is another
    // panel's change (the controller refused this page's without a word).
    void aSaveWaitingForItsAnswer()
    {
        QFETCH(QString, page);
        QFETCH(bool, unanswered);
        QFETCH(int, delay);
        QFETCH(QStringList, then);
        QFETCH(QString, other);
        QFETCH(int, actor);
        QFETCH(int, kind);
        QFETCH(bool, offered);
        QFETCH(QString, sent);
        PressRig rig;
        QVERIFY(rig.open(page));
        QVERIFY(rig.prepare(QStringLiteral("edit")));

        const bool devices = page == QLatin1String("dev");
        const bool temperature = page == QLatin1String("temp");
        const QString tag = devices       ? QStringLiteral("modCommand")
                            : temperature ? QStringLiteral("modTempCommand")
                                          : QStringLiteral("modEventCommand");
        // A device command's change is followed by the function's members.
        const int perChange = devices ? 2 : 1;
        const int ownUpdates = unanswered ? 0 : perChange;
        SimOptions &options = rig.session.server->options();
        if (unanswered)
            options.leaveUnanswered[tag] = 1;
        options.replyDelayMs = delay;
        PanelUpdates updates(rig.session.window.get());
        const int before = updates.count();
        E2eRig::tap(rig.shown.save);
        QTRY_COMPARE_WITH_TIMEOUT(panelRequests(rig.session.requests, tag).size(), 1, waitMs);
        if (delay == 0)
            QVERIFY(updates.waitUntil(before + ownUpdates, waitMs));
        for (const QString &step : qAsConst(then))
            QVERIFY2(rig.run(step), qPrintable(step));
        if (delay != 0) {
            QVERIFY2(updates.count() == before, "the answer came before the user was done");
            QVERIFY(updates.waitUntil(before + ownUpdates, waitMs));
            options.replyDelayMs = 0;
        }
        E2eRig::AnotherPanel otherPanel(rig.session);
        if (!other.isEmpty()) {
            QVERIFY(otherPanel.connect());
            QVERIFY(otherPanel.send(panelRequest(other)));
            QVERIFY(updates.waitUntil(before + ownUpdates + perChange, waitMs));
        }

        rig.checkShown(devices ? QList<int>{1, 2, 3, 4, 5} : temperature ? QList<int>{1} : QList<int>{1, 2, 3}, 1,
                       false);
        if (QTest::currentTestFailed())
            return;
        MainWindow *window = rig.session.window.get();
        if (temperature) {
            QCOMPARE(window->findChild<ControlPanelConfigTemp *>()->data().sp_id, actor);
            const QList<QListWidgetItem *> programs = rig.ui->vrm_programList->selectedItems();
            QCOMPARE(programs.isEmpty() ? 0 : programs.first()->data(Qt::UserRole).toInt(), actor);
        } else if (actor >= 0)
            QCOMPARE(window->findChild<ControlPanelConfigDev *>()->data().actor_id, actor);
        if (rig.shown.kinds)
            QCOMPARE(rig.shown.kinds->currentData().toInt(), kind);
        QCOMPARE(rig.shown.save->isEnabled(), offered);
        QCOMPARE(rig.shown.save->property("active").toBool(), offered);
        rig.session.requests.clear();
        E2eRig::checkTapSends(rig.session, rig.shown.save, QStringLiteral("panel"), sent, waitMs);
    }

    void aRefusedSaveIsOver_data()
    {
        // Command 1 of the devices page switched off and saved; the
        // controller never answers. Then the user's steps (PressRig::run,
        // each "save" answered), and another panel's order, if any.
        QTest::addColumn<QStringList>("then");
        QTest::addColumn<QString>("other");
        // Command 1 opened again: its target and kind, whether its save is
        // offered, and what "Zapisz zmiany" sends then; empty: nothing.
        QTest::addColumn<int>("actor");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("sent");

        const QString hallOff = devCommand(QStringLiteral("modCommand"), 1, 8, int(CmdOff));
        const QStringList switchedBack{QStringLiteral("kind:%1").arg(int(CmdOn)), QStringLiteral("save")};
        QTest::newRow("switched back and saved: what the controller holds")
            << switchedBack << "" << 8 << int(CmdOn) << false << "";
        QTest::newRow("not saved again: what was sent") << QStringList() << "" << 8 << int(CmdOff) << true << hallOff;
        QTest::newRow("another panel's order moves it last: the command now first")
            << QStringList() << order(QStringLiteral("saveCmdOrder"), {2, 3, 4, 5, 1}) << 7 << -1 << false << "";
        QTest::newRow("another panel's order that keeps it first: what was sent")
            << QStringList() << order(QStringLiteral("saveCmdOrder"), {1, 3, 2, 4, 5}) << 8 << int(CmdOff) << true
            << hallOff;
    }

    // A save that the controller refused without a word is over once a
    // later save of that command is answered, and once an order gives its
    // id to another command: neither opens from it again.
    void aRefusedSaveIsOver()
    {
        QFETCH(QStringList, then);
        QFETCH(QString, other);
        QFETCH(int, actor);
        QFETCH(int, kind);
        QFETCH(bool, offered);
        QFETCH(QString, sent);
        PressRig rig;
        QVERIFY(rig.open(QStringLiteral("dev")));
        QVERIFY(rig.prepare(QStringLiteral("edit")));
        SimOptions &options = rig.session.server->options();
        options.leaveUnanswered[QStringLiteral("modCommand")] = 1;
        E2eRig::tap(rig.shown.save);
        QTRY_COMPARE_WITH_TIMEOUT(panelRequests(rig.session.requests, QStringLiteral("modCommand")).size(), 1, waitMs);

        PanelUpdates updates(rig.session.window.get());
        int expected = 0;
        for (const QString &step : qAsConst(then)) {
            QVERIFY2(rig.run(step), qPrintable(step));
            // A device command's change is followed by the function's members.
            if (step == QLatin1String("save"))
                QVERIFY(updates.waitUntil(expected += 2, waitMs));
        }
        E2eRig::AnotherPanel otherPanel(rig.session);
        if (!other.isEmpty()) {
            QVERIFY(otherPanel.connect());
            QVERIFY(otherPanel.send(panelRequest(other)));
            QVERIFY(updates.waitUntil(expected + 1, waitMs));
        }
        QVERIFY(rig.run(QStringLiteral("load:2")));
        QVERIFY(rig.run(QStringLiteral("load:1")));

        QCOMPARE(rig.session.window->findChild<ControlPanelConfigDev *>()->data().actor_id, actor);
        if (kind >= 0)
            QCOMPARE(rig.shown.kinds->currentData().toInt(), kind);
        QCOMPARE(rig.shown.save->isEnabled(), offered);
        rig.session.requests.clear();
        E2eRig::checkTapSends(rig.session, rig.shown.save, QStringLiteral("panel"), sent, waitMs);
    }
};

TARVO_TEST(CommandPagesOtherPanelE2eTest)
#include "command-pages-other-panel-e2e-test.moc"
