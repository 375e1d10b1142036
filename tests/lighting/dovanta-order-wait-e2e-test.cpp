#include "common/info-text.h"
#include "common/test-registry.h"
#include "dovanta-rig.h"

using namespace DovantaRig;
using E2eRig::takeInfoText;

namespace {
const QString changesWord = QStringLiteral("Poczekaj, aż sterownik potwierdzi dodanie lub usunięcie komendy");

// Where the user goes while the order waits, before coming back to the list.
enum class Away { OtherList, OtherTab, OtherPage };
} // namespace

// A list's order is the list's save: while it waits it is what the list
// shows, wherever the user comes back from, and nothing offers it again;
// it goes out only after the adds and deletes of its list are answered; and
// a transfer ends it.
class DovantaOrderWaitE2eTest : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("taken before the link dropped") << true << false;
        QTest::newRow("never answered") << false << false;
        QTest::newRow("never answered, another panel's order while away") << false << true;
    }

    // The link drops while the colours' order waits: the controller took it
    // (its answer lost with the link), or never did, and another panel may
    // order the colours meanwhile. After the transfer the order no longer
    // waits: the list is the transfer's when it holds the user's order, with
    // nothing to save; otherwise the user's order stays, offered, and Save
    // sends it.
    void anOrderOverAReconnection()
    {
        QFETCH(bool, taken);
        QFETCH(bool, otherOrder);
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

        QList<int> reversed = house;
        std::reverse(reversed.begin(), reversed.end());
        SimServer *server = rig.session.server.get();
        const std::function<bool()> settled = [server, users] { return houseColourOrder(*server) == users; };
        QVERIFY(reconnectWhen(rig.session, taken ? settled : std::function<bool()>(),
                              otherOrder ? QList<QDomDocument>{colourOrder(reversed)} : QList<QDomDocument>()));
        rig.showTab();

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
};

TARVO_TEST(DovantaOrderWaitE2eTest)
#include "dovanta-order-wait-e2e-test.moc"
