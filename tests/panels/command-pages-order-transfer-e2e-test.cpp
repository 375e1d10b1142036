#include "command-page-rig.h"
#include "common/info-text.h"
#include "common/test-registry.h"
#include "simulator/sim-server.h"

using namespace CommandPageRig;
using E2eRig::takeInfoText;

namespace {
// The answer to an order that the link outlives no longer: the link drops
// first, and the controller has taken the order.
const int neverMs = 600000;
const QString goneWord = QStringLiteral("Tej komendy już nie ma");

// The up-short event commands of function 7 in the sample house: a timed
// rule, a pause and logic rule 2 ("actor_type/actor_id").
const QStringList eventsInHouse{QStringLiteral("110/1"), QStringLiteral("180/1"), QStringLiteral("120/2")};
const QStringList eventsLeft{QStringLiteral("110/1"), QStringLiteral("180/1")};
const QStringList eventsLeftRotated{QStringLiteral("180/1"), QStringLiteral("110/1")};

// Whether the events page's task list has the task's row.
bool taskListed(const QListWidget *tasks, PanelActorTypes kind, int id)
{
    for (int row = 0; row < tasks->count(); ++row) {
        const QListWidgetItem *item = tasks->item(row);
        if (item->data(Qt::UserRole).toInt() == id && item->data(Qt::UserRole + 1).toInt() == int(kind))
            return true;
    }
    return false;
}

// The controller's configuration as a reconnection brings it: what the
// simulator holds in the end.
bool reload(E2eRig::Session &session)
{
    return E2eRig::reconnectAfter(session, {}, waitMs);
}
} // namespace

// Ids of commands are positions: an order renumbers them. After a transfer
// the command pages show the lists the transfer holds and send nothing on
// ids from before it: an order of this page cut off by the link is over
// (offered again only where the transfer's order differs), a loaded command
// the user did not change shows the command the transfer holds under its id,
// a changed one stays loaded only while the transfer holds it there, and the
// deletes a deleted rule owes go by the transfer's ids. Those deletes are
// never dropped, however the order they waited for ends.
class CommandPagesOrderTransferE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void aTransferAfterAnOrder_data()
    {
        // How the order comes about: "taken" (this page's, the controller
        // applies it and the link drops before its answer), "refused" (this
        // page's, the controller drops it without a word and then the
        // link), or another panel's order while the link is down.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QList<int>>("other");
        // What the user does after the order is saved (PressRig::run).
        QTest::addColumn<QStringList>("steps");
        // After the transfer: the rows, the command loaded, whether the
        // save is offered and whether the user was told the command is
        // gone; what "Zapisz zmiany" then sends; what the controller holds.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("held");

        const QStringList load{QStringLiteral("load:1")};
        const QStringList edit{QStringLiteral("load:1"), QStringLiteral("edit")};
        const QString hallOff = QStringLiteral("8/%1").arg(int(CmdOff));
        QTest::newRow("its order taken") << "taken" << QList<int>() << QStringList() << QList<int>{1, 2, 3, 4, 5} << 0
                                         << false << false << "" << rotated;
        QTest::newRow("its order taken, a moved command loaded")
            << "taken" << QList<int>() << load << QList<int>{1, 2, 3, 4, 5} << 1 << false << false << "" << rotated;
        QTest::newRow("its order taken, a moved command changed")
            << "taken" << QList<int>() << edit << QList<int>{1, 2, 3, 4, 5} << 0 << false << true << "" << rotated;
        QTest::newRow("its order refused")
            << "refused" << QList<int>() << QStringList() << QList<int>{2, 3, 4, 5, 1} << 0 << true << false
            << order(QStringLiteral("saveCmdOrder"), {2, 3, 4, 5, 1}) << rotated;
        QTest::newRow("another panel's order moves the loaded command")
            << "other" << QList<int>{2, 3, 4, 5, 1} << load << QList<int>{1, 2, 3, 4, 5} << 1 << false << false << ""
            << rotated;
        QTest::newRow("another panel's order moves the changed command")
            << "other" << QList<int>{2, 3, 4, 5, 1} << edit << QList<int>{1, 2, 3, 4, 5} << 0 << false << true << ""
            << rotated;
        QTest::newRow("another panel's order keeps the changed command")
            << "other" << QList<int>{1, 3, 2, 4, 5} << edit << QList<int>{1, 2, 3, 4, 5} << 1 << true << false
            << devCommand(QStringLiteral("modCommand"), 1, 8, int(CmdOff))
            << QStringList{hallOff, QStringLiteral("1/99"), QStringLiteral("7/12"), QStringLiteral("6/59"),
                           QStringLiteral("14/17")};
    }

    // No command lost or doubled, no order sent twice.
    void aTransferAfterAnOrder()
    {
        QFETCH(QString, how);
        QFETCH(QList<int>, other);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, rows);
        QFETCH(int, loaded);
        QFETCH(bool, offered);
        QFETCH(bool, gone);
        QFETCH(QString, sent);
        QFETCH(QStringList, held);
        PressRig rig;
        QVERIFY(rig.open(QStringLiteral("dev")));
        MainWindow *window = rig.session.window.get();
        SimOptions &options = rig.session.server->options();
        QList<QDomDocument> changes;
        if (how == QLatin1String("other")) {
            changes << panelRequest(order(QStringLiteral("saveCmdOrder"), other));
        } else {
            if (how == QLatin1String("taken"))
                options.replyDelayMs = neverMs;
            else
                options.leaveUnanswered[QStringLiteral("saveCmdOrder")] = 1;
            QVERIFY(rig.saveOrder());
            options.replyDelayMs = 0;
        }
        for (const QString &step : qAsConst(steps))
            QVERIFY2(rig.run(step), qPrintable(step));
        takeInfoText(window);
        rig.session.requests.clear();
        QVERIFY(E2eRig::reconnectAfter(rig.session, changes, waitMs));
        openFunctionList(window, rig.ui);
        if (rig.ui->vrm_stackedWidget->currentWidget() == rig.ui->vrm_listPage)
            E2eRig::tap(rig.shown.pageButton);

        QCOMPARE(PanelFixture::rowIds(rig.shown.list), rows);
        QCOMPARE(rig.shown.buffer->cmd_id, loaded);
        QCOMPARE(rig.shown.list->selectedItems().size(), loaded != 0 ? 1 : 0);
        QCOMPARE(rig.shown.save->isEnabled(), offered);
        // A command loaded and not changed shows the one the transfer holds
        // under its id.
        if (loaded != 0 && !offered)
            QCOMPARE(loadedCommand(window), heldCommands(window).value(loaded - 1));
        QCOMPARE(takeInfoText(window).contains(goneWord), gone);
        QVERIFY(E2eRig::requestsOfModule(rig.session, QStringLiteral("panel")).isEmpty());
        E2eRig::checkTapSends(rig.session, rig.shown.save, QStringLiteral("panel"), sent, waitMs);
        QVERIFY(reload(rig.session));
        QCOMPARE(heldCommands(window), held);
    }

    void aChangedCommandOverAnOrderAndATransfer_data()
    {
        // The page, and whose order renumbers the changed command: "other"
        // (another panel's) or "own" (this page's, answered after the user
        // loaded and changed the command).
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("how");
        // The order (this page's drags the first row last) and the one
        // another panel saves while the link is down (none: nothing changes
        // meanwhile).
        QTest::addColumn<QList<int>>("first");
        QTest::addColumn<QList<int>>("meanwhile");
        // The changed command's id after the order, and after the
        // transfer: still loaded there, or gone.
        QTest::addColumn<int>("moved");
        QTest::addColumn<bool>("gone");
        // What "Zapisz zmiany" then sends, and what the controller holds.
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("held");

        const QString hallOff = devCommand(QStringLiteral("modCommand"), 5, 8, int(CmdOff));
        const QStringList hallSaved{QStringLiteral("7/12"), QStringLiteral("1/99"), QStringLiteral("6/59"),
                                    QStringLiteral("14/17"), QStringLiteral("8/%1").arg(int(CmdOff))};
        const QStringList swapped{QStringLiteral("7/12"), QStringLiteral("1/99"), QStringLiteral("6/59"),
                                  QStringLiteral("8/1"), QStringLiteral("14/17")};
        const QString timedRuleOff =
            QStringLiteral("<modEventCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"3\" actor_type=\"110\""
                           " actor_id=\"1\" cmd_type=\"%1\" cmd_data=\"100x100x100x200x0x0x0\"/></modEventCommand>")
                .arg(int(CmdTaskDeactivate));
        const QStringList eventsSwapped{QStringLiteral("180/1"), QStringLiteral("110/1"), QStringLiteral("120/2")};
        const QList<int> rotate{2, 3, 4, 5, 1};
        const QList<int> swapLast{1, 2, 3, 5, 4};
        for (const QString &how : {QStringLiteral("other"), QStringLiteral("own")}) {
            const QString whose = how == QLatin1String("own") ? QStringLiteral("its own order answered late")
                                                              : QStringLiteral("another panel's order");
            QTest::addRow("devices: %s, nothing changed meanwhile", qPrintable(whose))
                << "dev" << how << rotate << QList<int>() << 5 << false << hallOff << hallSaved;
            QTest::addRow("devices: %s, another command under its id meanwhile", qPrintable(whose))
                << "dev" << how << rotate << swapLast << 5 << true << "" << swapped;
            QTest::addRow("events: %s, nothing changed meanwhile", qPrintable(whose))
                << "event" << how << QList<int>{2, 3, 1} << QList<int>() << 3 << false << timedRuleOff
                << QStringList{QStringLiteral("180/1"), QStringLiteral("120/2"), QStringLiteral("110/1")};
            QTest::addRow("events: %s, another command under its id meanwhile", qPrintable(whose))
                << "event" << how << QList<int>{2, 3, 1} << QList<int>{1, 3, 2} << 3 << true << "" << eventsSwapped;
        }
    }

    // Command 1 loaded and changed, not saved; an order renumbers it, then
    // the link drops and comes back. The change stays a change to that
    // command: kept unsaved with its save offered while the transfer holds
    // the command under its new id, else the form closes with a word and
    // nothing is sent.
    void aChangedCommandOverAnOrderAndATransfer()
    {
        QFETCH(QString, page);
        QFETCH(QString, how);
        QFETCH(QList<int>, first);
        QFETCH(QList<int>, meanwhile);
        QFETCH(int, moved);
        QFETCH(bool, gone);
        QFETCH(QString, sent);
        QFETCH(QStringList, held);
        PressRig rig;
        QVERIFY(rig.open(page));
        MainWindow *window = rig.session.window.get();
        const QString orderTag = page == QLatin1String("event") ? QStringLiteral("saveEventCmdOrder")
                                                                 : QStringLiteral("saveCmdOrder");
        E2eRig::AnotherPanel otherPanel(rig.session);
        if (how == QLatin1String("own")) {
            rig.session.server->options().replyDelayMs = lateMs;
            QVERIFY(rig.saveOrder());
            rig.session.server->options().replyDelayMs = 0;
            QVERIFY(rig.run(QStringLiteral("load:1")) && rig.run(QStringLiteral("edit")));
            QVERIFY2(rig.shown.buffer->cmd_id == 1, "the order's answer came too soon");
        } else {
            QVERIFY(rig.run(QStringLiteral("load:1")) && rig.run(QStringLiteral("edit")));
            QVERIFY(otherPanel.connect());
            QVERIFY(otherPanel.send(panelRequest(order(orderTag, first))));
        }
        const QString changedTo = loadedCommand(window, page);
        const QVariant kind = rig.shown.kinds->currentData();
        QTRY_COMPARE_WITH_TIMEOUT(rig.shown.buffer->cmd_id, moved, waitMs);
        // Over the order: the change shown, marked unsaved.
        QCOMPARE(loadedCommand(window, page), changedTo);
        QCOMPARE(rig.shown.kinds->currentData(), kind);
        QVERIFY(rig.shown.buffer->modified);
        QVERIFY(rig.shown.save->isEnabled());

        takeInfoText(window);
        rig.session.requests.clear();
        QList<QDomDocument> changes;
        if (!meanwhile.isEmpty())
            changes << panelRequest(order(orderTag, meanwhile));
        QVERIFY(E2eRig::reconnectAfter(rig.session, changes, waitMs));
        openFunctionList(window, rig.ui);
        if (rig.ui->vrm_stackedWidget->currentWidget() == rig.ui->vrm_listPage)
            E2eRig::tap(rig.shown.pageButton);

        QCOMPARE(rig.shown.buffer->cmd_id, gone ? 0 : moved);
        QCOMPARE(rig.shown.list->selectedItems().size(), gone ? 0 : 1);
        QCOMPARE(bool(rig.shown.buffer->modified), !gone);
        QCOMPARE(rig.shown.save->isEnabled(), !gone);
        QCOMPARE(takeInfoText(window).contains(goneWord), gone);
        if (!gone) {
            QCOMPARE(loadedCommand(window, page), changedTo);
            QCOMPARE(rig.shown.kinds->currentData(), kind);
        } else {
            // Neither the change nor the command now under its id.
            QVERIFY(loadedCommand(window, page) != changedTo);
            QVERIFY(loadedCommand(window, page) != heldCommands(window, page).value(moved - 1));
        }
        QVERIFY(E2eRig::requestsOfModule(rig.session, QStringLiteral("panel")).isEmpty());
        E2eRig::checkTapSends(rig.session, rig.shown.save, QStringLiteral("panel"), sent, waitMs);
        QVERIFY(reload(rig.session));
        QCOMPARE(heldCommands(window, page), held);
    }

    void aRuleDeletedWhileTheOrderWaits_data()
    {
        // How the events page's order ends: answered late, never answered,
        // or cut off by a dropped link after the controller took it.
        QTest::addColumn<QString>("end");
        // The delete of the rule's command sent then, and the event
        // commands the controller holds in the end.
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("held");
        QTest::newRow("answered") << "answered" << deleted(QStringLiteral("delEventCommand"), 2) << eventsLeftRotated;
        QTest::newRow("never answered") << "never" << deleted(QStringLiteral("delEventCommand"), 3) << eventsLeft;
        QTest::newRow("across a reconnection")
            << "reconnection" << deleted(QStringLiteral("delEventCommand"), 2) << eventsLeftRotated;
    }

    // Logic rule 2, which event command 3 acts on, is deleted (by another
    // panel) while the page's order that moves that command waits: its
    // delete waits for the order, and goes however the order ends.
    void aRuleDeletedWhileTheOrderWaits()
    {
        QFETCH(QString, end);
        QFETCH(QString, sent);
        QFETCH(QStringList, held);
        PressRig rig;
        QVERIFY(rig.open(QStringLiteral("event")));
        MainWindow *window = rig.session.window.get();
        SimOptions &options = rig.session.server->options();
        E2eRig::AnotherPanel otherPanel(rig.session);
        QVERIFY(otherPanel.connect());
        const QString orderTag = QStringLiteral("saveEventCmdOrder");
        if (end == QLatin1String("never")) {
            window->findChild<ControlPanelConfigEvent *>()->setOrderWait(3000);
            options.leaveUnanswered[orderTag] = 1;
        } else {
            options.replyDelayMs = end == QLatin1String("answered") ? 3000 : neverMs;
        }
        QVERIFY(rig.saveOrder());
        options.replyDelayMs = 0;
        rig.session.requests.clear();
        QVERIFY(otherPanel.send(
            E2eRig::moduleRequest(QStringLiteral("logic"), QStringLiteral("<delTask><task l_id=\"2\"/></delTask>"))));
        // The rule's row leaves the events page's task list.
        QTRY_VERIFY_WITH_TIMEOUT(!taskListed(rig.ui->vrm_eventList, ActorLogicTask, 2), waitMs);
        QVERIFY2(heldCommands(window, QStringLiteral("event")) == eventsInHouse, "the order's answer came too soon");
        QVERIFY(E2eRig::requestsOfModule(rig.session, QStringLiteral("panel")).isEmpty());

        if (end == QLatin1String("reconnection"))
            QVERIFY(E2eRig::reconnectAfter(rig.session, {}, waitMs));
        QTRY_COMPARE_WITH_TIMEOUT(E2eRig::requestsOfModule(rig.session, QStringLiteral("panel")).size(), 1, waitMs);
        checkPanelRequests(rig.session, {sent});
        QTRY_COMPARE_WITH_TIMEOUT(heldCommands(window, QStringLiteral("event")).size(), 2, waitMs);
        QVERIFY(reload(rig.session));
        QCOMPARE(heldCommands(window, QStringLiteral("event")), held);
        QVERIFY(panelRequests(rig.session.requests, orderTag).isEmpty());
    }
};

TARVO_TEST(CommandPagesOrderTransferE2eTest)
#include "command-pages-order-transfer-e2e-test.moc"
