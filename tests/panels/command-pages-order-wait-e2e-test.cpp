#include "access/auth-page.h"
#include "command-page-rig.h"
#include "common/info-text.h"
#include "common/test-registry.h"
#include "simulator/sim-server.h"

using namespace CommandPageRig;
using E2eRig::takeInfoText;

namespace {
// The controller answers the order this late: the user taps on meanwhile.
const int answerMs = 3000;
} // namespace

// The devices page of a wall-panel function renumbers its press's commands
// with an order: while the order waits for its answer, a tap never names a
// command by an id that the order changes. It acts on the command the user
// chose, or, held, tells the user to wait; a second save of the order sent
// sends nothing. An order is the list's save: shown again as sent while it
// waits, and held while an add or delete of its list waits. An order the
// controller never answers holds the page only for a while. Across a
// reconnection the open form shows what the controller holds under its id,
// a change of the user's kept only on its own command, and a login the
// controller asks for closes it.
class CommandPagesOrderWaitE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void aTapWhileTheOrderWaits_data()
    {
        // The first command dragged last and saved; the answer comes late,
        // or before the user's steps (PressRig::run).
        QTest::addColumn<bool>("late");
        QTest::addColumn<QStringList>("steps");
        // The "panel" requests the steps sent, and whether the user was told
        // to wait.
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("told");
        // After the answer: the button tapped again ("" none) and what it
        // sends, then the commands the controller holds.
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("nextSent");
        QTest::addColumn<QStringList>("held");

        const QString deleteLight = deleted(QStringLiteral("delCommand"), 5);
        const QString lightOff = devCommand(QStringLiteral("modCommand"), 5, 8, int(CmdOff));
        const QString reordered = order(QStringLiteral("saveCmdOrder"), {2, 3, 4, 5, 1});
        const QStringList withoutLight = rotated.mid(0, 4);
        const QStringList lightSwitchedOff = withoutLight + QStringList{QStringLiteral("8/%1").arg(int(CmdOff))};
        const QStringList twiceRotated = rotated.mid(1) + rotated.mid(0, 1);
        const QStringList deleteSteps{QStringLiteral("load:1"), QStringLiteral("delete")};
        QTest::newRow("a delete, late answer")
            << true << deleteSteps << QStringList() << true << "delete" << deleteLight << withoutLight;
        QTest::newRow("a delete, answered")
            << false << QStringList{QStringLiteral("load:5"), QStringLiteral("delete")} << QStringList{deleteLight}
            << false << "" << "" << withoutLight;
        const QStringList saveSteps{QStringLiteral("load:1"), QStringLiteral("edit"), QStringLiteral("save")};
        QTest::newRow("a command save, late answer")
            << true << saveSteps << QStringList() << true << "save" << lightOff << lightSwitchedOff;
        QTest::newRow("a command save, answered")
            << false << QStringList{QStringLiteral("load:5"), QStringLiteral("edit"), QStringLiteral("save")}
            << QStringList{lightOff} << false << "" << "" << lightSwitchedOff;
        QTest::newRow("the order saved again, late answer")
            << true << QStringList{QStringLiteral("save")} << QStringList() << false << "save" << "" << rotated;
        QTest::newRow("the order saved again, answered")
            << false << QStringList{QStringLiteral("save")} << QStringList() << false << "" << "" << rotated;
        const QStringList orderSteps{QStringLiteral("order"), QStringLiteral("save")};
        QTest::newRow("another order, late answer")
            << true << orderSteps << QStringList() << true << "save" << reordered << twiceRotated;
        QTest::newRow("another order, answered")
            << false << orderSteps << QStringList{reordered} << false << "" << "" << twiceRotated;
    }

    void aTapWhileTheOrderWaits()
    {
        QFETCH(bool, late);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, sent);
        QFETCH(bool, told);
        QFETCH(QString, next);
        QFETCH(QString, nextSent);
        QFETCH(QStringList, held);
        PressRig rig;
        QVERIFY(rig.open(QStringLiteral("dev")));
        MainWindow *window = rig.session.window.get();
        QCOMPARE(heldCommands(window), house);
        QVERIFY(rig.run(QStringLiteral("order")));
        SimOptions &options = rig.session.server->options();
        options.replyDelayMs = late ? answerMs : 0;
        E2eRig::tap(rig.shown.save);
        QTRY_COMPARE_WITH_TIMEOUT(panelRequests(rig.session.requests, QStringLiteral("saveCmdOrder")).size(), 1,
                                  waitMs);
        if (!late)
            QTRY_COMPARE_WITH_TIMEOUT(heldCommands(window), rotated, waitMs);
        takeInfoText(window);
        rig.session.requests.clear();

        for (const QString &step : qAsConst(steps))
            QVERIFY2(rig.run(step), qPrintable(step));
        if (late)
            QVERIFY2(heldCommands(window) == house, "the answer came before the user was done");
        checkPanelRequests(rig.session, sent);
        QCOMPARE(takeInfoText(window).contains(orderWaitsWord), told);

        if (late) {
            QTRY_COMPARE_WITH_TIMEOUT(heldCommands(window), rotated, waitMs);
            options.replyDelayMs = 0;
        }
        if (!next.isEmpty()) {
            rig.session.requests.clear();
            E2eRig::checkTapSends(rig.session, rig.button(next), QStringLiteral("panel"), nextSent, waitMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(heldCommands(window), held, waitMs);
    }

    void anOrderNeverAnswered_data()
    {
        QTest::addColumn<bool>("unanswered");
        // After the page's wait: the rows, whether the order's save is
        // offered again, and what a delete of the hall's light sends.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<int>("light");
        QTest::newRow("never answered") << true << QList<int>{2, 3, 4, 5, 1} << true << 1;
        QTest::newRow("answered") << false << QList<int>{1, 2, 3, 4, 5} << false << 5;
    }

    // The controller never answers the order: once the page's wait is over
    // it says so and acts on the ids it holds again; the user's order stays
    // unsaved.
    void anOrderNeverAnswered()
    {
        QFETCH(bool, unanswered);
        QFETCH(QList<int>, rows);
        QFETCH(bool, offered);
        QFETCH(int, light);
        PressRig rig;
        QVERIFY(rig.open(QStringLiteral("dev")));
        MainWindow *window = rig.session.window.get();
        window->findChild<ControlPanelConfigDev *>()->setOrderWait(1000);
        SimOptions &options = rig.session.server->options();
        if (unanswered)
            options.leaveUnanswered[QStringLiteral("saveCmdOrder")] = 1;
        QVERIFY(rig.saveOrder());
        if (unanswered) {
            QVERIFY(E2eRig::toldWithin(window, gaveUpWord, waitMs));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(heldCommands(window), rotated, waitMs);
            // Past the page's wait: the answered order says nothing.
            QTest::qWait(1500);
            QVERIFY(!takeInfoText(window).contains(gaveUpWord));
        }

        QCOMPARE(PanelFixture::rowIds(rig.shown.list), rows);
        QCOMPARE(rig.shown.save->isEnabled(), offered);
        QVERIFY(rig.run(QStringLiteral("load:%1").arg(light)));
        rig.session.requests.clear();
        E2eRig::checkTapSends(rig.session, rig.shown.remove, QStringLiteral("panel"),
                              deleted(QStringLiteral("delCommand"), light), waitMs);
        QVERIFY(!takeInfoText(window).contains(orderWaitsWord));
    }

    void anOrderShownAgain_data()
    {
        // How the user leaves the press and comes back to it while its
        // order waits (PressRig::run), whether the controller answers the
        // order late or never, and how the user comes back to the press
        // once the order is given up, if the user was away then.
        QTest::addColumn<QStringList>("away");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QStringList>("back");
        const QStringList press{QStringLiteral("press:long"), QStringLiteral("press:short")};
        const QStringList function{QStringLiteral("function:4"), QStringLiteral("function:7"),
                                   QStringLiteral("press:short")};
        const QStringList page{QStringLiteral("page:event"), QStringLiteral("page:dev")};
        QTest::newRow("another press, answered late") << press << true << QStringList();
        QTest::newRow("another function, answered late") << function << true << QStringList();
        QTest::newRow("another page, answered late") << page << true << QStringList();
        QTest::newRow("another press, never answered") << press << false << QStringList();
        QTest::newRow("another function, never answered") << function << false << QStringList();
        QTest::newRow("another press, never answered while there")
            << QStringList{QStringLiteral("press:long")} << false << QStringList{QStringLiteral("press:short")};
        QTest::newRow("another page, never answered while there")
            << QStringList{QStringLiteral("page:event")} << false << QStringList{QStringLiteral("page:dev")};
    }

    // An order is the list's save: shown again while it waits, the list
    // shows the order sent, not offered, and no other list is offered for
    // it. Answered, the list shows what the controller holds; never
    // answered, the user is told wherever the user is, the press offers the
    // order again and the next save sends it.
    void anOrderShownAgain()
    {
        QFETCH(QStringList, away);
        QFETCH(bool, answered);
        QFETCH(QStringList, back);
        PressRig rig;
        QVERIFY(rig.open(QStringLiteral("dev")));
        MainWindow *window = rig.session.window.get();
        SimOptions &options = rig.session.server->options();
        if (answered) {
            options.replyDelayMs = answerMs;
        } else {
            window->findChild<ControlPanelConfigDev *>()->setOrderWait(answerMs);
            options.leaveUnanswered[QStringLiteral("saveCmdOrder")] = 1;
        }
        QVERIFY(rig.saveOrder());
        QVERIFY(!rig.shown.save->isEnabled());
        for (const QString &step : qAsConst(away)) {
            QVERIFY2(rig.run(step), qPrintable(step));
            QVERIFY2(!rig.shown.save->isEnabled(), qPrintable(step));
        }
        QVERIFY2(heldCommands(window) == house, "the answer came before the user was done");
        if (back.isEmpty()) {
            QCOMPARE(PanelFixture::rowIds(rig.shown.list), (QList<int>{2, 3, 4, 5, 1}));
            QVERIFY(!rig.shown.save->isEnabled());
        }

        if (answered) {
            QTRY_COMPARE_WITH_TIMEOUT(heldCommands(window), rotated, waitMs);
            options.replyDelayMs = 0;
            QCOMPARE(PanelFixture::rowIds(rig.shown.list), (QList<int>{1, 2, 3, 4, 5}));
            QVERIFY(!rig.shown.save->isEnabled());
            QVERIFY(!takeInfoText(window).contains(gaveUpWord));
            return;
        }
        QVERIFY(E2eRig::toldWithin(window, gaveUpWord, waitMs));
        for (const QString &step : qAsConst(back))
            QVERIFY2(rig.run(step), qPrintable(step));
        QCOMPARE(PanelFixture::rowIds(rig.shown.list), (QList<int>{2, 3, 4, 5, 1}));
        QVERIFY(rig.shown.save->isEnabled());
        rig.session.requests.clear();
        E2eRig::checkTapSends(rig.session, rig.shown.save, QStringLiteral("panel"),
                              order(QStringLiteral("saveCmdOrder"), {2, 3, 4, 5, 1}), waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(heldCommands(window), rotated, waitMs);
    }

    void anOrderAfterAnAdd_data()
    {
        // What the user does before the order (PressRig::prepare and run),
        // whose answer comes late or at once.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("late");
        // The rows once that is answered, the order then sent, and the
        // commands the controller holds in the end.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("held");

        const QStringList add{QStringLiteral("compose"), QStringLiteral("add"), QStringLiteral("cancel")};
        const QStringList remove{QStringLiteral("load:3"), QStringLiteral("delete")};
        const QStringList added = rotated + QStringList{QStringLiteral("8/1")};
        const QStringList withoutThird{QStringLiteral("7/12"), QStringLiteral("6/59"), QStringLiteral("14/17"),
                                       QStringLiteral("8/1")};
        QTest::newRow("an add answered late")
            << add << true << QList<int>{2, 3, 4, 5, 1, 6} << order(QStringLiteral("saveCmdOrder"), {2, 3, 4, 5, 1, 6})
            << added;
        QTest::newRow("an add answered") << add << false << QList<int>{2, 3, 4, 5, 6, 1}
                                         << order(QStringLiteral("saveCmdOrder"), {2, 3, 4, 5, 6, 1}) << added;
        QTest::newRow("a delete answered late") << remove << true << QList<int>{2, 4, 5, 1}
                                                << order(QStringLiteral("saveCmdOrder"), {2, 4, 5, 1})
                                                << withoutThird;
    }

    // No order goes out while an add or delete of its list waits for its
    // answer: it would not name what the controller is about to hold. The
    // user is told, the order stays offered, and once the change is
    // answered the save sends an order that names it.
    void anOrderAfterAnAdd()
    {
        QFETCH(QStringList, before);
        QFETCH(bool, late);
        QFETCH(QList<int>, rows);
        QFETCH(QString, sent);
        QFETCH(QStringList, held);
        PressRig rig;
        QVERIFY(rig.open(QStringLiteral("dev")));
        MainWindow *window = rig.session.window.get();
        SimOptions &options = rig.session.server->options();
        PanelUpdates updates(window);
        options.replyDelayMs = late ? answerMs : 0;
        for (const QString &step : qAsConst(before))
            QVERIFY2(rig.run(step), qPrintable(step));
        // A device command's change is followed by the function's members.
        if (!late)
            QVERIFY(updates.waitUntil(2, waitMs));
        QVERIFY(rig.run(QStringLiteral("order")));
        takeInfoText(window);
        rig.session.requests.clear();
        E2eRig::tap(rig.shown.save);
        if (late) {
            QTest::qWait(200);
            checkPanelRequests(rig.session, {});
            QVERIFY(takeInfoText(window).contains(
                QStringLiteral("Poczekaj, aż sterownik potwierdzi dodanie lub usunięcie komendy")));
            QVERIFY2(updates.count() == 0, "the answer came before the user was done");
            QVERIFY(updates.waitUntil(2, waitMs));
            options.replyDelayMs = 0;
            QCOMPARE(PanelFixture::rowIds(rig.shown.list), rows);
            QVERIFY(rig.shown.save->isEnabled());
            E2eRig::checkTapSends(rig.session, rig.shown.save, QStringLiteral("panel"), sent, waitMs);
        } else {
            QCOMPARE(PanelFixture::rowIds(rig.shown.list), rows);
            QTRY_COMPARE_WITH_TIMEOUT(panelRequests(rig.session.requests, QStringLiteral("saveCmdOrder")).size(), 1,
                                      waitMs);
            checkPanelRequests(rig.session, {sent});
        }
        QTRY_COMPARE_WITH_TIMEOUT(heldCommands(window), held, waitMs);
    }

    void theFormOverAReconnection_data()
    {
        // The page, whether its first command was changed before the link
        // dropped, and what another panel did to that command meanwhile:
        // nothing, "deleted" it, or "replaced" it (saved another command
        // under its id).
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("meanwhile");
        // Whether it stays loaded (else it is gone, with a word), and what
        // "Zapisz zmiany" sends after the reconnection; empty: nothing.
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("sent");

        const QString eventOff =
            QStringLiteral("<modEventCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" actor_type=\"110\""
                           " actor_id=\"1\" cmd_type=\"%1\" cmd_data=\"100x100x100x200x0x0x0\"/></modEventCommand>")
                .arg(int(CmdTaskDeactivate));
        QTest::newRow("devices, changed")
            << "dev" << true << "" << true << devCommand(QStringLiteral("modCommand"), 1, 8, int(CmdOff));
        QTest::newRow("devices, not changed") << "dev" << false << "" << true << "";
        QTest::newRow("devices, changed, deleted meanwhile") << "dev" << true << "deleted" << false << "";
        QTest::newRow("devices, changed, replaced meanwhile") << "dev" << true << "replaced" << false << "";
        QTest::newRow("devices, not changed, replaced meanwhile") << "dev" << false << "replaced" << true << "";
        QTest::newRow("events, changed") << "event" << true << "" << true << eventOff;
        QTest::newRow("events, not changed") << "event" << false << "" << true << "";
        QTest::newRow("events, changed, replaced meanwhile") << "event" << true << "replaced" << false << "";
        QTest::newRow("events, not changed, replaced meanwhile") << "event" << false << "replaced" << true << "";
    }

    // The controller's configuration is what it was, lost the command, or
    // holds another under its id: a command the user changed stays loaded
    // with the change kept unsaved while the transfer holds it under its id,
    // else it is gone, with a word; one the user did not change shows
    // whatever command the transfer holds under its id, without a word.
    void theFormOverAReconnection()
    {
        QFETCH(QString, page);
        QFETCH(bool, edited);
        QFETCH(QString, meanwhile);
        QFETCH(bool, loaded);
        QFETCH(QString, sent);
        PressRig rig;
        QVERIFY(rig.open(page));
        QVERIFY(rig.prepare(edited ? QStringLiteral("edit") : QStringLiteral("loaded")));
        const int kind = rig.shown.kinds->currentData().toInt();
        MainWindow *window = rig.session.window.get();
        const bool dev = page == QLatin1String("dev");
        QList<QDomDocument> changes;
        if (meanwhile == QLatin1String("deleted"))
            changes << panelRequest(deleted(dev ? QStringLiteral("delCommand") : QStringLiteral("delEventCommand"), 1));
        // Another command under id 1: the hall's light becomes the wall
        // lights; the timed rule's command becomes logic rule 2's.
        const QString eventReplaced =
            QStringLiteral("<modEventCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" actor_type=\"120\""
                           " actor_id=\"2\" cmd_type=\"%1\" cmd_data=\"100x100x100x200x0x0x0\"/></modEventCommand>")
                .arg(int(CmdTaskActivate));
        if (meanwhile == QLatin1String("replaced"))
            changes << panelRequest(dev ? devCommand(QStringLiteral("modCommand"), 1, 2, int(CmdOn)) : eventReplaced);
        takeInfoText(window);
        QVERIFY(E2eRig::reconnectAfter(rig.session, changes, waitMs));
        openFunctionList(window, rig.ui);
        if (rig.ui->vrm_stackedWidget->currentWidget() == rig.ui->vrm_listPage)
            E2eRig::tap(rig.shown.pageButton);

        const QList<int> rows = PanelFixture::rowIds(rig.shown.list);
        QCOMPARE(rows.contains(1), meanwhile != QLatin1String("deleted"));
        QCOMPARE(rig.shown.buffer->cmd_id, loaded ? 1 : 0);
        QCOMPARE(rig.shown.list->selectedItems().size(), loaded ? 1 : 0);
        QCOMPARE(bool(rig.shown.buffer->modified), edited && loaded);
        QCOMPARE(rig.shown.save->isEnabled(), edited && loaded);
        // A change kept shows the kind the user chose; an untouched form
        // shows the command the controller holds under its id.
        if (loaded && edited)
            QCOMPARE(rig.shown.kinds->currentData().toInt(), kind);
        if (loaded && !edited)
            QCOMPARE(loadedCommand(window, page), heldCommands(window, page).value(0));
        QCOMPARE(takeInfoText(window).contains(QStringLiteral("Tej komendy już nie ma")), !loaded);
        rig.session.requests.clear();
        E2eRig::checkTapSends(rig.session, rig.shown.save, QStringLiteral("panel"), sent, waitMs);
    }

    void aLoginClosesTheForm_data()
    {
        // What the user did on the devices page (PressRig::prepare, or
        // "givenUp": an order saved and never answered), and whether the
        // controller then asks for a login.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("login");
        // What "Zapisz zmiany" (or "Dodaj" while building) sends then.
        QTest::addColumn<QString>("sent");
        // Empty: nothing (after a login, always).
        QTest::newRow("a change, login") << "edit" << true << "";
        QTest::newRow("a change, no login")
            << "edit" << false << devCommand(QStringLiteral("modCommand"), 1, 8, int(CmdOff));
        QTest::newRow("an order, login") << "order" << true << "";
        QTest::newRow("an order, no login") << "order" << false << order(QStringLiteral("saveCmdOrder"), {2, 3, 4, 5, 1});
        QTest::newRow("a command being built, login") << "compose" << true << "";
        QTest::newRow("an order given up, login") << "givenUp" << true << "";
        QTest::newRow("an order given up, no login")
            << "givenUp" << false << order(QStringLiteral("saveCmdOrder"), {2, 3, 4, 5, 1});
    }

    // One user's unsaved typing is never offered to the next: the command
    // pages close their form, nothing loaded, the rows as the controller
    // holds them.
    void aLoginClosesTheForm()
    {
        QFETCH(QString, setup);
        QFETCH(bool, login);
        QFETCH(QString, sent);
        PressRig rig;
        QVERIFY(rig.open(QStringLiteral("dev")));
        MainWindow *window = rig.session.window.get();
        if (setup == QLatin1String("givenUp")) {
            window->findChild<ControlPanelConfigDev *>()->setOrderWait(1000);
            rig.session.server->options().leaveUnanswered[QStringLiteral("saveCmdOrder")] = 1;
            QVERIFY(rig.saveOrder());
            QVERIFY(E2eRig::toldWithin(window, gaveUpWord, waitMs));
        } else {
            QVERIFY(rig.prepare(setup));
        }
        if (login)
            window->findChild<AuthPage *>()->showAuthPage(1);

        const bool building = setup == QLatin1String("compose");
        if (login) {
            QCOMPARE(PanelFixture::rowIds(rig.shown.list), (QList<int>{1, 2, 3, 4, 5}));
            QCOMPARE(rig.shown.buffer->cmd_id, 0);
            QVERIFY(rig.shown.list->selectedItems().isEmpty());
            QVERIFY(!rig.shown.save->isEnabled());
            QVERIFY(!rig.shown.add->isEnabled());
            QCOMPARE(window->findChild<ControlPanelConfigDev *>()->data().actor_id, 0);
        }
        rig.session.requests.clear();
        if (!login) {
            E2eRig::checkTapSends(rig.session, building ? rig.shown.add : rig.shown.save, QStringLiteral("panel"), sent,
                                  waitMs);
            return;
        }
        // The login page lies over the tab: the buttons' own slots.
        auto *dev = window->findChild<ControlPanelConfigDev *>();
        building ? dev->addCommandClicked() : dev->modCommandClicked();
        QTest::qWait(200);
        QVERIFY(E2eRig::requestsOfModule(rig.session, QStringLiteral("panel")).isEmpty());
    }
};

TARVO_TEST(CommandPagesOrderWaitE2eTest)
#include "command-pages-order-wait-e2e-test.moc"
