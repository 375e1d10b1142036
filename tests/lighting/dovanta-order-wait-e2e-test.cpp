#include "access/auth-page.h"
#include "common/info-text.h"
#include "common/test-registry.h"
#include "dovanta-rig.h"

using namespace DovantaRig;
using E2eRig::takeInfoText;

namespace {
const QString lapseWord = QStringLiteral("Sterownik nie potwierdził kolejności komend");
const QString changesWord = QStringLiteral("Poczekaj, aż sterownik potwierdzi dodanie lub usunięcie komendy");

// Where the user goes while the order waits, before coming back to the list.
enum class Away { OtherList, OtherTab, OtherPage };
} // namespace

// A list's order is the list's save: while it waits it is what the list
// shows, wherever the user comes back from, and nothing offers it again;
// it goes out only after the adds and deletes of its list are answered; one
// the controller never answers is given up with a word, as on every list
// with an order; and a transfer ends it.
class DovantaOrderWaitE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void anOrderNeverAnswered_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("unanswered");
        // The user looks at another list meanwhile and comes back after it.
        QTest::addColumn<bool>("elsewhere");
        const int colours = DovantaPageState::ColorMode;
        const int led = DovantaPageState::LedMode;
        QTest::newRow("colours, never answered") << colours << true << false;
        QTest::newRow("LED programs, never answered") << led << true << false;
        QTest::newRow("RGB programs, never answered") << int(DovantaPageState::RgbMode) << true << false;
        QTest::newRow("colours, never answered, the LED programs shown meanwhile") << colours << true << true;
        QTest::newRow("LED programs, answered") << led << false << false;
    }

    // The user moves the list's last item up and saves the order. Refused
    // without a word, it is given up once the page's wait is over: the user
    // is told, wherever the user is; the list keeps the order, offered,
    // also when it is shown again after another, and Save sends it again.
    // An answered order says nothing and leaves nothing to save.
    void anOrderNeverAnswered()
    {
        QFETCH(int, mode);
        QFETCH(bool, unanswered);
        QFETCH(bool, elsewhere);
        Rig rig;
        QVERIFY(rig.start());
        MainWindow *window = rig.session.window.get();
        rig.page->setOrderWait(1000);
        const QString command = orderCommand(mode);
        if (unanswered)
            rig.session.server->options().leaveUnanswered[command] = 1;
        rig.showList(mode);
        rig.moveLastUp();
        QListWidget *list = rig.ui->dv_listWidget;
        const QList<int> users = rowIds(list);
        QVERIFY(users != rig.held(mode));
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(command).size(), 1, waitMs);
        QCOMPARE(rig.sentOrder(mode), users);
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());
        if (elsewhere)
            rig.showList(DovantaPageState::LedMode);

        if (unanswered) {
            QVERIFY(E2eRig::toldWithin(window, lapseWord, waitMs));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(rig.held(mode), users, waitMs);
            // Past the page's wait: the answered order says nothing.
            QTest::qWait(1500);
            QVERIFY(!takeInfoText(window).contains(lapseWord));
        }
        // The list shown again offers the order before an item is chosen.
        if (elsewhere)
            rig.showList(mode);
        QCOMPARE(rowIds(list), users);
        QCOMPARE(bool(rig.page->pageState().orderModified), unanswered);
        QCOMPARE(rig.ui->dv_saveButton->isEnabled(), unanswered);
        if (!unanswered)
            return;

        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(command).size(), 2, waitMs);
        QCOMPARE(rig.sentOrder(mode), users);
        QTRY_COMPARE_WITH_TIMEOUT(rig.held(mode), users, waitMs);
        QCoreApplication::processEvents();
        QCOMPARE(rowIds(list), users);
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());
    }

    void anotherOrderWhileTheFirstWaits_data()
    {
        QTest::addColumn<int>("mode");
        // The controller never answers the first order: it is given up.
        QTest::addColumn<bool>("givenUp");
        QTest::newRow("colours, late answer") << int(DovantaPageState::ColorMode) << false;
        QTest::newRow("LED programs, late answer") << int(DovantaPageState::LedMode) << false;
        QTest::newRow("RGB programs, late answer") << int(DovantaPageState::RgbMode) << false;
        QTest::newRow("colours, given up") << int(DovantaPageState::ColorMode) << true;
    }

    // The user saves an order and, while it waits, moves the first item
    // down (on a list of two, back to the order held) and saves again:
    // nothing is sent, the user is told to wait, and the list keeps the
    // second order, offered. After the first order's answer (or once it is
    // given up) the second is still offered, and Save sends it.
    void anotherOrderWhileTheFirstWaits()
    {
        QFETCH(int, mode);
        QFETCH(bool, givenUp);
        Rig rig;
        QVERIFY(rig.start());
        MainWindow *window = rig.session.window.get();
        QListWidget *list = rig.ui->dv_listWidget;
        const QString command = orderCommand(mode);
        SimOptions &options = rig.session.server->options();
        if (givenUp) {
            rig.page->setOrderWait(3000);
            options.leaveUnanswered[command] = 1;
        } else {
            options.replyDelayMs = lateMs;
        }
        rig.showList(mode);
        const QList<int> house = rowIds(list);
        rig.moveLastUp();
        const QList<int> first = rowIds(list);
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(command).size(), 1, waitMs);
        QCOMPARE(rig.sentOrder(mode), first);
        takeInfoText(window);

        rig.tapRow(first.first());
        E2eRig::tap(rig.ui->dv_downButton);
        const QList<int> second = rowIds(list);
        QVERIFY(second != first);
        QVERIFY(rig.ui->dv_saveButton->isEnabled());
        E2eRig::tap(rig.ui->dv_saveButton);
        const QString told = takeInfoText(window);
        QVERIFY2(rig.held(mode) == house && !told.contains(lapseWord),
                 "the first order was over before the user was done");
        QVERIFY(told.contains(orderWaitsWord));
        QTest::qWait(300);
        QCOMPARE(rig.sent(command).size(), 1);
        QCOMPARE(rowIds(list), second);
        QVERIFY(rig.page->pageState().orderModified);
        QVERIFY(rig.ui->dv_saveButton->isEnabled());

        if (givenUp)
            QVERIFY(E2eRig::toldWithin(window, lapseWord, waitMs));
        else
            QTRY_COMPARE_WITH_TIMEOUT(rig.held(mode), first, waitMs);
        QCoreApplication::processEvents();
        options.replyDelayMs = 0;
        QCOMPARE(rowIds(list), second);
        QVERIFY(rig.page->pageState().orderModified);
        QVERIFY(rig.ui->dv_saveButton->isEnabled());
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(command).size(), 2, waitMs);
        QCOMPARE(rig.sentOrder(mode), second);
        QTRY_COMPARE_WITH_TIMEOUT(rig.held(mode), second, waitMs);
        QCoreApplication::processEvents();
        QCOMPARE(rowIds(list), second);
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());
        QVERIFY(!takeInfoText(window).contains(orderWaitsWord));
    }

    void theListShownAgainWhileItsOrderWaits_data()
    {
        QTest::addColumn<int>("away");
        QTest::newRow("the LED programs and back") << int(Away::OtherList);
        QTest::newRow("another tab and back") << int(Away::OtherTab);
        QTest::newRow("another page and back") << int(Away::OtherPage);
    }

    // The user saves an order of the colours and, before the controller's
    // late answer, looks elsewhere and comes back: the colours show the
    // order sent, a colour chosen offers nothing to save, and no other list
    // was marked by it. The answer shows it as saved.
    void theListShownAgainWhileItsOrderWaits()
    {
        QFETCH(int, away);
        Rig rig;
        QVERIFY(rig.start());
        QListWidget *list = rig.ui->dv_listWidget;
        rig.moveLastUp();
        const QList<int> users = rowIds(list);
        rig.session.server->options().replyDelayMs = lateMs;
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveColorOrder")).size(), 1, waitMs);

        switch (Away(away)) {
        case Away::OtherList: {
            rig.showList(DovantaPageState::LedMode);
            QCOMPARE(rowIds(list), rig.held(DovantaPageState::LedMode));
            rig.tapRow(rowIds(list).first());
            QVERIFY(!rig.page->pageState().orderModified);
            QVERIFY(!rig.ui->dv_saveButton->isEnabled());
            rig.showList(DovantaPageState::ColorMode);
            break;
        }
        case Away::OtherTab:
            rig.ui->c_tabWidget->setCurrentWidget(rig.ui->lc_tab);
            QCoreApplication::processEvents();
            rig.showTab();
            break;
        case Away::OtherPage:
            rig.ui->stackedWidget->setCurrentWidget(rig.ui->stovePage);
            QCoreApplication::processEvents();
            rig.showTab();
            break;
        }
        QVERIFY2(rig.mgr->getRgbColorList() != users, "the answer came before the user was back");
        QCOMPARE(rowIds(list), users);
        rig.tapRow(users.first());
        QVERIFY(!rig.page->pageState().orderModified);
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());

        QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorList(), users, waitMs);
        QCoreApplication::processEvents();
        QCOMPARE(rowIds(list), users);
        QCOMPARE(rig.chosenRows(), QList<int>{0});
        QVERIFY(!rig.page->pageState().orderModified);
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());
        QCOMPARE(rig.sent(QStringLiteral("saveColorOrder")).size(), 1);
    }

    void anOrderAfterAnAddOrDelete_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("late");
        QTest::newRow("an add, answered late") << true << true;
        QTest::newRow("a delete, answered late") << false << true;
        QTest::newRow("an add, answered") << true << false;
    }

    // On the LED programs the user adds a program (or deletes the first),
    // then moves the last one up and saves the order. Before the add's or
    // delete's answer the order is held with a word and stays offered; once
    // it is answered, Save sends the order of the programs the controller
    // holds, the added one with them.
    void anOrderAfterAnAddOrDelete()
    {
        QFETCH(bool, add);
        QFETCH(bool, late);
        Rig rig;
        QVERIFY(rig.start());
        MainWindow *window = rig.session.window.get();
        QListWidget *list = rig.ui->dv_listWidget;
        rig.showList(DovantaPageState::LedMode);
        const QList<int> before = rowIds(list);
        const int count = before.size() + (add ? 1 : -1);
        rig.session.server->options().replyDelayMs = late ? lateMs : 0;
        if (add) {
            E2eRig::tap(rig.ui->dv_newButton);
            QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("addLedProgram")).size(), 1, waitMs);
        } else {
            rig.tapRow(before.first());
            E2eRig::tap(rig.ui->dv_delButton);
            QVERIFY(E2eRig::tapQuestionOk());
            QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("delLedProgram")).size(), 1, waitMs);
        }
        if (!late)
            QTRY_COMPARE_WITH_TIMEOUT(list->count(), count, waitMs);
        takeInfoText(window);
        rig.moveLastUp();
        E2eRig::tap(rig.ui->dv_saveButton);

        if (late) {
            QVERIFY2(list->count() == before.size(), "the answer came before the user was done");
            QVERIFY(takeInfoText(window).contains(changesWord));
            QVERIFY(rig.sent(QStringLiteral("saveLedOrder")).isEmpty());
            QVERIFY(rig.ui->dv_saveButton->isEnabled());
            QTRY_COMPARE_WITH_TIMEOUT(list->count(), count, waitMs);
            QCoreApplication::processEvents();
            rig.session.server->options().replyDelayMs = 0;
            QVERIFY(rig.page->pageState().orderModified);
            QVERIFY(rig.ui->dv_saveButton->isEnabled());
            E2eRig::tap(rig.ui->dv_saveButton);
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveLedOrder")).size(), 1, waitMs);
        const QList<int> ordered = rig.sentOrder(DovantaPageState::LedMode);
        QCOMPARE(ordered, rowIds(list));
        QCOMPARE(ordered.size(), count);
        QList<int> added = ordered;
        for (int id : before)
            added.removeAll(id);
        QCOMPARE(added.size(), add ? 1 : 0);
        QCOMPARE(ordered.contains(before.first()), add);
        QTRY_COMPARE_WITH_TIMEOUT(rig.held(DovantaPageState::LedMode), ordered, waitMs);
        QVERIFY(!takeInfoText(window).contains(changesWord));
    }

    void anOrderOverAReconnection_data()
    {
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("otherOrder");
        // The LED programs shown when the link drops, the colours after the
        // transfer.
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("taken before the link dropped") << true << false << false;
        QTest::newRow("never answered") << false << false << false;
        QTest::newRow("never answered, another panel's order while away") << false << true << false;
        QTest::newRow("taken, the LED programs shown") << true << false << true;
        QTest::newRow("never answered, the LED programs shown") << false << false << true;
    }

    // The link drops while the colours' order waits: the controller took it
    // (its answer lost with the link), or never did, and another panel may
    // order the colours meanwhile. After the transfer the order no longer
    // waits: the colours, shown then or later, are the transfer's when it
    // holds the user's order, with nothing to save; otherwise in the user's
    // order, offered, and Save sends it.
    void anOrderOverAReconnection()
    {
        QFETCH(bool, taken);
        QFETCH(bool, otherOrder);
        QFETCH(bool, elsewhere);
        Rig rig;
        QVERIFY(rig.start());
        QListWidget *list = rig.ui->dv_listWidget;
        const QList<int> house = rowIds(list);
        rig.moveLastUp();
        const QList<int> users = rowIds(list);
        SimOptions &options = rig.session.server->options();
        if (taken)
            options.replyDelayMs = lateMs;
        else
            options.leaveUnanswered[QStringLiteral("saveColorOrder")] = 1;
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveColorOrder")).size(), 1, waitMs);
        // The order's answer keeps its delay; nothing after it waits.
        options.replyDelayMs = 0;
        if (elsewhere)
            rig.showList(DovantaPageState::LedMode);

        QList<int> reversed = house;
        std::reverse(reversed.begin(), reversed.end());
        // The link drops before the answer, which the controller makes (and
        // keeps) while this panel is away.
        SimServer *server = rig.session.server.get();
        if (taken)
            QVERIFY(dropLinkUntil(rig.session, [server, users] { return houseColourOrder(*server) == users; }));
        QVERIFY(E2eRig::reconnectAfter(
            rig.session, otherOrder ? QList<QDomDocument>{colourOrder(reversed)} : QList<QDomDocument>(), waitMs));
        rig.showTab();
        if (elsewhere)
            rig.showList(DovantaPageState::ColorMode);

        QCOMPARE(rig.mgr->getRgbColorList(), taken ? users : otherOrder ? reversed : house);
        QCOMPARE(rowIds(list), users);
        rig.tapRow(users.last());
        QCOMPARE(bool(rig.page->pageState().orderModified), !taken);
        QCOMPARE(rig.ui->dv_saveButton->isEnabled(), !taken);
        const int before = rig.session.requests.size();
        E2eRig::tap(rig.ui->dv_saveButton);
        if (taken) {
            QTest::qWait(200);
            QVERIFY(rig.sent(QStringLiteral("saveColorOrder"), before).isEmpty());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveColorOrder"), before).size(), 1, waitMs);
        QCOMPARE(rig.sentOrder(), users);
        QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getRgbColorList(), users, waitMs);
        QCoreApplication::processEvents();
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());
    }

    void aLoginDropsAnOrderGivenUp_data()
    {
        // The user looks at the LED programs when the order is given up.
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("the colours shown") << false;
        QTest::newRow("the LED programs shown") << true;
    }

    // An order given up is this user's: a login the controller asks for
    // drops it with the rest of the form, and the colours show the order
    // the controller holds, nothing offered, there or when shown again.
    void aLoginDropsAnOrderGivenUp()
    {
        QFETCH(bool, elsewhere);
        Rig rig;
        QVERIFY(rig.start());
        MainWindow *window = rig.session.window.get();
        QListWidget *list = rig.ui->dv_listWidget;
        const int mode = DovantaPageState::ColorMode;
        rig.page->setOrderWait(1000);
        rig.session.server->options().leaveUnanswered[orderCommand(mode)] = 1;
        rig.showList(mode);
        rig.moveLastUp();
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(orderCommand(mode)).size(), 1, waitMs);
        if (elsewhere)
            rig.showList(DovantaPageState::LedMode);
        QVERIFY(E2eRig::toldWithin(window, lapseWord, waitMs));

        window->findChild<AuthPage *>()->showAuthPage(1);
        if (!elsewhere) {
            QCOMPARE(rowIds(list), rig.held(mode));
            QVERIFY(!rig.page->pageState().orderModified);
        }
        // The colours shown anew; the login page lies over the tab: the
        // buttons' own clicks.
        rig.ui->dv_rgbButton->click();
        rig.ui->dv_colorButton->click();
        QCOMPARE(rowIds(list), rig.held(mode));
        QVERIFY(!rig.page->pageState().orderModified);
    }
};

TARVO_TEST(DovantaOrderWaitE2eTest)
#include "dovanta-order-wait-e2e-test.moc"
