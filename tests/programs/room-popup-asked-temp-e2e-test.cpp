#include "app/tarvo-multi.h"
#include "common/info-text.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "programs/bathroom-rig.h"

#include <QTest>

namespace {

using BathroomRig::Bathroom;
using BathroomRig::gaveUpWord;
using BathroomRig::waitMs;

} // namespace

// The room popup's arrows with a controller that answers late or not at all,
// and the heating page that shares their state: each tap steps from what
// was sent last for the room's segment, wherever it was sent from, and shows
// it until the answer; a change nobody answers is given up with one word.
class RoomPopupAskedTempE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void arrowTaps_data()
    {
        QTest::addColumn<int>("replyDelay");
        QTest::addColumn<int>("refused");   // the first ones the controller leaves unanswered
        QTest::addColumn<int>("otherTemp"); // another panel's change after the taps; 0: none
        QTest::addColumn<int>("settled");   // what the popup shows at last, as steps from the start
        QTest::addColumn<bool>("givenUp");  // "Sterownik nie potwierdził…" said

        QTest::newRow("answered 300 ms late: three steps") << 300 << 0 << 0 << 3 << false;
        QTest::newRow("answered at once: three steps") << 0 << 0 << 0 << 3 << false;
        QTest::newRow("answered 3,5 s late: three steps") << 3500 << 0 << 0 << 3 << false;
        QTest::newRow("the first refused without a word: the later answers stand") << 300 << 1 << 0 << 3 << false;
        QTest::newRow("all refused without a word: given up, what the controller holds")
            << 300 << 3 << 0 << 0 << true;
        QTest::newRow("answered late, another panel's change after: the popup shows it")
            << 300 << 0 << 10 << 10 << false;
        QTest::newRow("refused, another panel's change meanwhile: the popup shows it, told")
            << 300 << 3 << 10 << 10 << true;
    }

    // Three taps 100 ms apart on the popup's up arrow.
    void arrowTaps()
    {
        QFETCH(int, replyDelay);
        QFETCH(int, refused);
        QFETCH(int, otherTemp);
        QFETCH(int, settled);
        QFETCH(bool, givenUp);

        Bathroom room;
        QVERIFY(room.begin());
        E2eRig::AnotherPanel panel(room.session);
        QVERIFY(panel.connect());
        QVERIFY(room.openPopup());
        QCOMPARE(room.popupShows(), room.degrees(0));
        room.askedTemp->setAnswerWait(refused ? 1500 : SegmentAskedTemp::defaultAnswerWaitMs);
        room.session.server->options().replyDelayMs = replyDelay;
        room.session.server->options().leaveUnanswered[QStringLiteral("setAskedTemp")] = refused;
        E2eRig::HeardUpdates updates(room.window, &NetManager::updateTempInfo);

        for (int tap = 1; tap <= 3; ++tap) {
            if (tap > 1)
                QTest::qWait(100);
            room.tapPopup(room.popup()->upButton());
            // What was sent shows at once, and the next tap steps from it.
            QCOMPARE(room.popupShows(), room.degrees(tap));
        }
        QTRY_COMPARE_WITH_TIMEOUT(room.sent(), (QList<int>{1, 2, 3}), waitMs);
        int answers = 3 - refused;
        if (otherTemp) {
            QVERIFY(room.otherPanelSets(panel, otherTemp));
            ++answers;
        }
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("setAskedTemp")), answers, waitMs);
        if (givenUp)
            QVERIFY(E2eRig::toldWithin(room.window, gaveUpWord, waitMs));
        else
            QCOMPARE(E2eRig::takeInfoText(room.window), QString());
        QCOMPARE(room.popupShows(), room.degrees(settled));
        QCOMPARE(room.rooms->getPureAskedTempForRoom(room.room_id), room.start + settled);

        // The next tap steps from what the popup shows.
        room.tapPopup(room.popup()->upButton());
        QTRY_COMPARE_WITH_TIMEOUT(room.sent(), (QList<int>{1, 2, 3, settled + 1}), waitMs);
    }

    void answersInOrder_data()
    {
        QTest::addColumn<bool>("fromPopup"); // tapped in the popup, else on the heating page
        QTest::addColumn<int>("otherStep");  // another panel's step just before the taps; 0: none
        QTest::addColumn<QList<int>>("taps"); // 1: up, -1: down
        QTest::addColumn<int>("replyDelay");
        QTest::addColumn<int>("tapGap"); // between the taps, and after another panel's step

        for (const bool fromPopup : {true, false}) {
            const char *place = fromPopup ? "popup" : "heating page";
            QTest::addRow("%s: up, up, down answered 4 s late", place) << fromPopup << 0 << QList<int>{1, 1, -1} << 4000
                                                                       << 500;
            QTest::addRow("%s: up, up, down answered 300 ms late", place)
                << fromPopup << 0 << QList<int>{1, 1, -1} << 300 << 100;
            QTest::addRow("%s: another panel's step down, then up three times, answered 4 s late", place)
                << fromPopup << -1 << QList<int>{1, 1, 1} << 4000 << 500;
            QTest::addRow("%s: another panel's step down, then up three times, answered 300 ms late", place)
                << fromPopup << -1 << QList<int>{1, 1, 1} << 300 << 100;
        }
    }

    // The controller acts on the requests in the order they came and
    // confirms each to every panel in that order: each answer is the answer
    // of its own step, and another panel's step that reaches the controller
    // first was made before them. The popup and the dial show this panel's
    // last step at every answer, the controller ends on it, and the next tap
    // steps from it.
    void answersInOrder()
    {
        QFETCH(bool, fromPopup);
        QFETCH(int, otherStep);
        QFETCH(QList<int>, taps);
        QFETCH(int, replyDelay);
        QFETCH(int, tapGap);

        Bathroom room;
        QVERIFY(room.begin());
        E2eRig::AnotherPanel panel(room.session);
        QVERIFY(panel.connect());
        // The heating page on the room: its dial follows the room, shown or not.
        QVERIFY(room.openPage());
        if (fromPopup)
            QVERIFY(room.openPopup());
        room.session.server->options().replyDelayMs = replyDelay;
        const auto tap = [&](int change) {
            if (fromPopup)
                room.tapPopup(change > 0 ? room.popup()->upButton() : room.popup()->downButton());
            else
                E2eRig::tap(change > 0 ? room.ui->st_askedTempUp : room.ui->st_askedTempDown);
        };
        const auto shows = [&] {
            const QString dial = QString::number(room.ui->st_askedTempDial->value());
            return fromPopup ? room.popupShows() + QStringLiteral(" / ") + dial : dial;
        };
        const auto showing = [&](int steps) {
            const QString dial = QString::number(room.dialFor(steps));
            return fromPopup ? room.degrees(steps) + QStringLiteral(" / ") + dial : dial;
        };
        E2eRig::HeardUpdates updates(room.window, &NetManager::updateTempInfo);
        if (otherStep) {
            QVERIFY(room.otherPanelSets(panel, otherStep));
            QTest::qWait(tapGap);
        }

        QList<int> sent;
        int last = 0;
        for (int change : qAsConst(taps)) {
            if (!sent.isEmpty())
                QTest::qWait(tapGap);
            tap(change);
            last += change;
            sent << last;
            QCOMPARE(shows(), showing(last));
        }
        // What the controls show at each of the controller's messages that
        // follow, after the window took it.
        QStringList seen;
        QObject context;
        connect(room.window->parts().net, &NetManager::updateTempInfo, &context, [&] { seen << shows(); });
        const int answers = taps.size() + (otherStep ? 1 : 0);
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("setAskedTemp")), answers, waitMs);
        QCOMPARE(room.sent(), sent);
        QVERIFY(!seen.isEmpty());
        for (const QString &shown : qAsConst(seen))
            QCOMPARE(shown, showing(last));
        QCOMPARE(room.rooms->getPureAskedTempForRoom(room.room_id), room.start + last);
        QCOMPARE(E2eRig::takeInfoText(room.window), QString());

        tap(1);
        QTRY_COMPARE_WITH_TIMEOUT(room.sent(), sent + QList<int>{last + 1}, waitMs);
    }

    // A change of the bathroom the controller leaves unanswered is given up
    // its wait after it went out, while another room's popup steps on every
    // second and its changes are answered: one word, the bathroom back on
    // what the controller holds, the other room on what was sent last.
    void eachSegmentGivenUpOnItsOwn()
    {
        Bathroom room;
        QVERIFY(room.begin());
        // The dining room, whose popup shows whole as the bathroom's does.
        const int otherRoom = 3;
        const int otherIcon = 3;
        const int otherStart = room.rooms->getPureAskedTempForRoom(otherRoom);
        QVERIFY(room.rooms->getSpIdForRoom(otherRoom) != room.sp_id);
        room.stepUnanswered(true, 3000);
        if (QTest::currentTestFailed())
            return;
        // Long past the bathroom's wait, were it restarted by every step.
        int otherSteps = 0;
        bool told = false;
        for (int second = 0; second < 10 && !told; ++second) {
            QVERIFY(room.openPopupOf(otherRoom, otherIcon));
            room.tapPopup(room.popup()->upButton());
            ++otherSteps;
            told = E2eRig::toldWithin(room.window, gaveUpWord, 1000);
        }
        QVERIFY(told);
        QCOMPARE(room.askedTemp->programAskedFor(otherRoom), otherStart + otherSteps);
        QTRY_COMPARE_WITH_TIMEOUT(room.rooms->getPureAskedTempForRoom(otherRoom), otherStart + otherSteps, waitMs);
        QVERIFY(room.openPopup());
        QCOMPARE(room.popupShows(), room.degrees(0));
        QCOMPARE(room.rooms->getPureAskedTempForRoom(room.room_id), room.start);
        QCOMPARE(E2eRig::takeInfoText(room.window), QString());
    }

    void heldArrowRepeats_data()
    {
        QTest::addColumn<bool>("up");
        QTest::newRow("up held") << true;
        QTest::newRow("down held") << false;
    }

    // Every repeat of a held arrow steps on from the one before, with the
    // answers late.
    void heldArrowRepeats()
    {
        QFETCH(bool, up);

        Bathroom room;
        QVERIFY(room.begin());
        QVERIFY(room.openPopup());
        room.session.server->options().replyDelayMs = 2000;
        QPushButton *arrow = up ? room.popup()->upButton() : room.popup()->downButton();
        int steps = 0;
        connect(arrow, &QPushButton::clicked, this, [&steps] { ++steps; });
        QGraphicsView *view = room.ui->graphicsView;
        const QPoint at = view->mapFromScene(arrow->graphicsProxyWidget()->sceneBoundingRect().center());
        QVERIFY(view->viewport()->rect().contains(at));
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_VERIFY_WITH_TIMEOUT(steps >= 4, waitMs);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        const int sign = up ? 1 : -1;
        QList<int> expected;
        for (int step = 1; step <= steps; ++step)
            expected << sign * step;
        QCOMPARE(room.popupShows(), room.degrees(sign * steps));
        QTRY_COMPARE_WITH_TIMEOUT(room.sent(), expected, waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(room.rooms->getPureAskedTempForRoom(room.room_id), room.start + sign * steps,
                                  waitMs);
        QCOMPARE(room.popupShows(), room.degrees(sign * steps));
    }

    void givenUpWhereverTheUserIs_data()
    {
        QTest::addColumn<bool>("fromPopup"); // tapped in the popup, else on the heating page
        QTest::addColumn<int>("page");       // the page shown when the change is given up
        QTest::addColumn<bool>("popupOpen"); // the popup still open then

        const Singleton *s = Singleton::getInstance();
        QTest::newRow("popup's change, the popup open") << true << s->mainPageIdx << true;
        QTest::newRow("popup's change, the popup closed") << true << s->mainPageIdx << false;
        QTest::newRow("popup's change, the user on the heating page") << true << s->stovePageIdx << true;
        QTest::newRow("popup's change, the user on the configuration page") << true << s->configPageIdx << false;
        QTest::newRow("heating page's change, the user on the plan") << false << s->mainPageIdx << false;
        QTest::newRow("heating page's change, the user in the popup") << false << s->mainPageIdx << true;
    }

    // A change the controller never answers is given up alike wherever it
    // was made and wherever the user is: one word, and the popup and the
    // heating page both back on what the controller holds.
    void givenUpWhereverTheUserIs()
    {
        QFETCH(bool, fromPopup);
        QFETCH(int, page);
        QFETCH(bool, popupOpen);

        Bathroom room;
        QVERIFY(room.begin());
        room.stepUnanswered(fromPopup, 3000);
        if (QTest::currentTestFailed())
            return;

        if (popupOpen) {
            QVERIFY(room.openPopup());
        } else if (room.popup() && room.popup()->isShown()) {
            QVERIFY(room.openPopup());
            room.tapPopup(room.popup()->exitButton());
            QTRY_COMPARE_WITH_TIMEOUT(room.layer->getCurrIconId(), 0, waitMs);
        }
        room.window->changePage(page, 0);
        QCoreApplication::processEvents();
        QVERIFY(E2eRig::toldWithin(room.window, gaveUpWord, waitMs));
        QCOMPARE(room.ui->stackedWidget->currentIndex(), page);
        QCOMPARE(E2eRig::takeInfoText(room.window), QString());

        QVERIFY(room.openPopup());
        QCOMPARE(room.popupShows(), room.degrees(0));
        QVERIFY(room.openPage());
        QCOMPARE(room.ui->st_askedTempDial->value(), room.dialFor(0));
        QCOMPARE(room.rooms->getPureAskedTempForRoom(room.room_id), room.start);
    }

    void popupAndPageAgree_data()
    {
        QTest::addColumn<QStringList>("places"); // where each tap is made, in turn
        QTest::addColumn<int>("replyDelay");

        const QString popup = QStringLiteral("popup");
        const QString page = QStringLiteral("page");
        QTest::newRow("popup, heating page, popup; answered 3,5 s late") << QStringList{popup, page, popup} << 3500;
        QTest::newRow("heating page, popup, heating page; answered 3,5 s late") << QStringList{page, popup, page} << 3500;
        QTest::newRow("popup, heating page; answered 300 ms late") << QStringList{popup, page} << 300;
    }

    // A step on one, the next step on the other: each shows what the other
    // sent before the answer comes, and steps on from it.
    void popupAndPageAgree()
    {
        QFETCH(QStringList, places);
        QFETCH(int, replyDelay);

        Bathroom room;
        QVERIFY(room.begin());
        room.session.server->options().replyDelayMs = replyDelay;
        QList<int> expected;
        for (int step = 0; step < places.size(); ++step) {
            if (places.at(step) == QLatin1String("popup")) {
                QVERIFY(room.openPopup());
                QCOMPARE(room.popupShows(), room.degrees(step));
                room.tapPopup(room.popup()->upButton());
                QCOMPARE(room.popupShows(), room.degrees(step + 1));
            } else {
                QVERIFY(room.openPage());
                QCOMPARE(room.ui->st_askedTempDial->value(), room.dialFor(step));
                E2eRig::tap(room.ui->st_askedTempUp);
                QCOMPARE(room.ui->st_askedTempDial->value(), room.dialFor(step + 1));
            }
            expected << step + 1;
        }
        QTRY_COMPARE_WITH_TIMEOUT(room.sent(), expected, waitMs);
        const int last = places.size();
        QTRY_COMPARE_WITH_TIMEOUT(room.rooms->getPureAskedTempForRoom(room.room_id), room.start + last, waitMs);
        QVERIFY(room.openPopup());
        QCOMPARE(room.popupShows(), room.degrees(last));
        QVERIFY(room.openPage());
        QCOMPARE(room.ui->st_askedTempDial->value(), room.dialFor(last));
        QCOMPARE(E2eRig::takeInfoText(room.window), QString());
    }

    void everyPlaceShowsTheSame_data()
    {
        QTest::addColumn<bool>("fromPopup"); // the step made in the popup, else on the heating page
        QTest::addColumn<bool>("answered");  // answered 4 s late, else left unanswered and given up

        QTest::newRow("popup's step, answered late") << true << true;
        QTest::newRow("heating page's step, answered late") << false << true;
        QTest::newRow("popup's step, given up") << true << false;
        QTest::newRow("heating page's step, given up") << false << false;
    }

    // The popup, the heating page's dial and day graph and the room's icon
    // on the plan, all drawn before the step, show the value sent until the
    // answer, and what the controller holds after it or after a give-up;
    // the step sends its setAskedTemp alone.
    void everyPlaceShowsTheSame()
    {
        QFETCH(bool, fromPopup);
        QFETCH(bool, answered);

        Bathroom room;
        QVERIFY(room.begin());
        QVERIFY(room.openPage());
        QVERIFY(room.openPopup());
        QCOMPARE(room.shownEverywhere(), room.everywhere(0));
        if (answered) {
            room.session.server->options().replyDelayMs = 4000;
        } else {
            room.askedTemp->setAnswerWait(3000);
            room.session.server->options().leaveUnanswered[QStringLiteral("setAskedTemp")] = 1;
        }
        const int requestsBefore = room.tempCommands().size();

        if (fromPopup) {
            room.tapPopup(room.popup()->upButton());
        } else {
            room.window->changePage(Singleton::getInstance()->stovePageIdx, 0);
            QCoreApplication::processEvents();
            E2eRig::tap(room.ui->st_askedTempUp);
        }
        QCOMPARE(room.shownEverywhere(), room.everywhere(1));
        QTRY_COMPARE_WITH_TIMEOUT(room.sent(), QList<int>{1}, waitMs);
        QCOMPARE(room.tempCommands(requestsBefore), QStringList{QStringLiteral("setAskedTemp")});

        if (answered) {
            QTRY_COMPARE_WITH_TIMEOUT(room.rooms->getPureAskedTempForRoom(room.room_id), room.start + 1, waitMs);
            QCOMPARE(E2eRig::takeInfoText(room.window), QString());
        } else {
            QVERIFY(E2eRig::toldWithin(room.window, gaveUpWord, waitMs));
            QCOMPARE(room.rooms->getPureAskedTempForRoom(room.room_id), room.start);
        }
        const int settled = answered ? 1 : 0;
        QCOMPARE(room.shownEverywhere(), room.everywhere(settled));
        QCOMPARE(room.tempCommands(requestsBefore), QStringList{QStringLiteral("setAskedTemp")});
    }

    void historyAskedOncePerOpening_data()
    {
        QTest::addColumn<bool>("historyAnswered"); // the history answered 4 s late, else never
        QTest::addColumn<QString>("beforeReopening");
        QTest::addColumn<int>("requests"); // getTempHistory received at last

        QTest::newRow("answered late, reopened") << true << QString() << 1;
        QTest::newRow("unanswered, reopened within the wait") << false << QString() << 1;
        QTest::newRow("unanswered, reopened once the wait is over") << false << QStringLiteral("later") << 2;
        QTest::newRow("unanswered, the link dropped, reopened") << false << QStringLiteral("drop") << 2;
    }

    // An opening asks for the room's history once: steps (and their late
    // answers) before the history comes send their setAskedTemp alone. A
    // request never answered is asked again only at an opening after its
    // wait or after a dropped link.
    void historyAskedOncePerOpening()
    {
        QFETCH(bool, historyAnswered);
        QFETCH(QString, beforeReopening);
        QFETCH(int, requests);

        Bathroom room;
        QVERIFY(room.begin());
        room.session.server->options().replyDelayMs = 4000;
        if (!historyAnswered)
            room.session.server->options().leaveUnanswered[QStringLiteral("getTempHistory")] = 1;
        const int requestsBefore = room.tempCommands().size();
        QVERIFY(room.openPopup());
        for (int tap = 1; tap <= 3; ++tap) {
            QTest::qWait(100);
            room.tapPopup(room.popup()->upButton());
        }
        const QString history = QStringLiteral("getTempHistory");
        const QString asked = QStringLiteral("setAskedTemp");
        QTRY_COMPARE_WITH_TIMEOUT(room.sent(), (QList<int>{1, 2, 3}), waitMs);
        QCOMPARE(room.tempCommands(requestsBefore), (QStringList{history, asked, asked, asked}));
        QTRY_COMPARE_WITH_TIMEOUT(room.rooms->getPureAskedTempForRoom(room.room_id), room.start + 3, waitMs);
        if (historyAnswered)
            QTRY_VERIFY_WITH_TIMEOUT(room.popup()->programGraph()->historyItem(), waitMs);
        QCOMPARE(room.tempCommands(requestsBefore).count(history), 1);

        room.tapPopup(room.popup()->exitButton());
        QTRY_COMPARE_WITH_TIMEOUT(room.layer->getCurrIconId(), 0, waitMs);
        if (beforeReopening == QLatin1String("later"))
            room.rooms->setClock([] { return QDateTime::currentDateTime().addSecs(RoomMgr::historyWaitSecs); });
        else if (beforeReopening == QLatin1String("drop"))
            QVERIFY(E2eRig::reconnectAfter(room.session, {}, waitMs));
        QVERIFY(room.openPopup());
        room.tapPopup(room.popup()->upButton());
        QTRY_COMPARE_WITH_TIMEOUT(room.sent(), (QList<int>{1, 2, 3, 4}), waitMs);
        QCOMPARE(room.tempCommands(requestsBefore).count(history), requests);
    }

    void transferEndsTheWait_data()
    {
        QTest::addColumn<bool>("fromPopup"); // the change on its way made in the popup, else on the heating page
        QTest::addColumn<int>("otherTemp");  // another panel's change while the link is down; 0: none

        QTest::newRow("popup's change, nothing else") << true << 0;
        QTest::newRow("heating page's change, nothing else") << false << 0;
        QTest::newRow("popup's change, another panel's meanwhile") << true << 10;
        QTest::newRow("heating page's change, another panel's meanwhile") << false << 10;
    }

    // A change still on its way when the link drops is over with the
    // transfer that follows: the popup and the heating page show what the
    // transfer holds, nobody is told of a give-up, and the next tap steps
    // from what they show.
    void transferEndsTheWait()
    {
        QFETCH(bool, fromPopup);
        QFETCH(int, otherTemp);

        Bathroom room;
        QVERIFY(room.begin());
        room.stepUnanswered(fromPopup, 1500);
        if (QTest::currentTestFailed())
            return;

        QList<QDomDocument> meanwhile;
        if (otherTemp)
            meanwhile << E2eRig::moduleRequest(
                QStringLiteral("temp"),
                QStringLiteral("<setAskedTemp room_id=\"%1\" askedTemp=\"%2\" sp_id=\"%3\" sp_seq=\"%4\"/>")
                    .arg(room.room_id)
                    .arg(room.start + otherTemp)
                    .arg(room.sp_id)
                    .arg(room.sp_seq));
        QVERIFY(E2eRig::reconnectAfter(room.session, meanwhile, waitMs));
        QCOMPARE(room.rooms->getPureAskedTempForRoom(room.room_id), room.start + otherTemp);
        if (!fromPopup)
            QCOMPARE(room.ui->st_askedTempDial->value(), room.dialFor(otherTemp));
        QVERIFY(room.openPopup());
        QCOMPARE(room.popupShows(), room.degrees(otherTemp));
        QVERIFY(room.openPage());
        QCOMPARE(room.ui->st_askedTempDial->value(), room.dialFor(otherTemp));
        // Past the answer wait: the change the transfer ended is not given up.
        QVERIFY(!E2eRig::toldWithin(room.window, gaveUpWord, 2500));

        E2eRig::tap(room.ui->st_askedTempUp);
        QTRY_COMPARE_WITH_TIMEOUT(room.sent(), (QList<int>{1, otherTemp + 1}), waitMs);
    }
};

TARVO_TEST(RoomPopupAskedTempE2eTest)
#include "room-popup-asked-temp-e2e-test.moc"
